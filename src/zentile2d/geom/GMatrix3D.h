#pragma once

#include <array>
#include <optional>

#include "zentile2d/geom/GVector3D.h"

namespace duzeva::zentile {

/// A 4 x 4 single-precision matrix that multiplies column vectors. It starts as the identity.
/// What is prepended acts on a point first.
struct GMatrix3D {
    /// Column-major: the index is row + 4 * column, so 12, 13 and 14 hold the translation.
    std::array<float, 16> rawData = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    void identity() { *this = {}; }
    void appendTranslation(double x, double y, double z);
    void prepend(const GMatrix3D& rhs);
    void prependScale(double xScale, double yScale, double zScale);
    void prependTranslation(double x, double y, double z);

    /// The pivot is a plain translation that follows the rotation, not the point that it turns about.
    void prependRotation(double degrees, const GVector3D& axis, const std::optional<GVector3D>& pivotPoint = {});

    /// The right-handed rotation about an axis of length 1.
    static GMatrix3D z2d_getAxisRotation(double x, double y, double z, double degrees);

    bool operator==(const GMatrix3D&) const = default;
};

} // namespace duzeva::zentile
