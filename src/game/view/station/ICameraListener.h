#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

/// Follows the station's camera. The station view calls it once when the listener is added, and after every move.
class ICameraListener : public virtual Object {
public:
    /// The camera's position, and the scale of the plane that it looks at.
    virtual void cameraUpdated(double cameraX, double cameraY, double planeScale) = 0;
};

} // namespace duzeva::game
