#pragma once

namespace duzeva::zentile {

/// A four-component vector: the axis or the pivot of a `GMatrix3D` rotation.
struct GVector3D {
    double x = 0;
    double y = 0;
    double z = 0;
    double w = 0;
};

} // namespace duzeva::zentile
