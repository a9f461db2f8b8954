#pragma once

#include <optional>

#include "zentile2d/geom/GMatrix3D.h"

namespace duzeva::zentile {

/// The orthographic projection from pixels, with y downwards, to the host's clip space, with y upwards.
struct GProjectionMatrix : GMatrix3D {
    static constexpr int NEAR = 0;
    static constexpr int FAR = 4000;

    GProjectionMatrix() { reset(); }

    /// Projects the unit square; `ortho` then gives it a size.
    void reset();

    /// After a `reset`, puts (0, 0) at the top-left corner of the viewport and (width, height) at its bottom right.
    GProjectionMatrix& ortho(double width, double height, const std::optional<GMatrix3D>& transform = {});

    /// The projection for a render target, which the host orients as it does the screen.
    GProjectionMatrix& orthoRtt(double width, double height, const std::optional<GMatrix3D>& transform = {}) {
        return ortho(width, height, transform);
    }
};

} // namespace duzeva::zentile
