#pragma once

#include "runtime/Object.h"
#include "zentile2d/context/GProjectionMatrix.h"

namespace duzeva::zentile {

/// What the context looks at, and the part of the stage that it draws into.
class GCamera final : public virtual Object {
public:
    /// The world position at the centre of the view.
    double x = 0;
    double y = 0;
    /// In radians.
    double rotation = 0;
    /// Screen pixels for each world unit.
    double scaleX = 1;
    double scaleY = 1;
    /// A node that has a camera group is drawn only when it shares a bit with this.
    int group = 0xFFFFFF;

    /// The view as fractions of the stage, from its top left corner.
    double normalizedViewX = 0;
    double normalizedViewY = 0;
    double normalizedViewWidth = 1;
    double normalizedViewHeight = 1;

    /// For the camera's owner; the context builds a projection of its own.
    GProjectionMatrix matrix;
};

} // namespace duzeva::zentile
