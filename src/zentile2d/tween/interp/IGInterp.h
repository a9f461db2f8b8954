#pragma once

#include "runtime/Object.h"
#include "zentile2d/tween/easing/GEasing.h"

namespace duzeva::zentile {

/// Animates something during a tween step.
class IGInterp : public virtual Object {
public:
    /// Advances by `delta` seconds.
    virtual void update(double delta) = 0;

    /// Rewinds, so that the next update starts over.
    virtual void reset() = 0;

    /// In seconds. The step reads it when the interpolator is added.
    double duration = 0;
    GEase ease = GLinear::none;
};

} // namespace duzeva::zentile
