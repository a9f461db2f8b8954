#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

/// Hides the system bars of a device that has them.
class IANEAndroidFullScreen : public virtual Object {
public:
    virtual void fullScreenTurnOn() = 0;
};

} // namespace duzeva::game
