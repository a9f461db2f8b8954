#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

/// The player's options, as far as the sound needs them. Volumes run from 0 to 1.
class IGameSettingsService : public virtual Object {
public:
    virtual double fxVolume() const = 0;
    virtual double musicVolume() const = 0;
};

} // namespace duzeva::game
