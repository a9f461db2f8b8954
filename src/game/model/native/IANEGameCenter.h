#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

/// The device's own game service.
class IANEGameCenter : public virtual Object {
public:
    /// Empty while nobody is signed in.
    virtual std::string playerId() const = 0;
    virtual void showAchievements() = 0;
};

} // namespace duzeva::game
