#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

class LocomotiveDefinition;

/// What the museum's rows ask about a locomotive.
class IMuseumDelegate : public virtual Object {
public:
    /// It is in the player's collection.
    virtual bool hasLoco(LocomotiveDefinition* locomotive) const = 0;
    virtual bool isNewLoco(LocomotiveDefinition* locomotive) const = 0;

    /// The shop or the current special offer sells it.
    virtual bool canBuy(LocomotiveDefinition* locomotive) const = 0;

    virtual int amountInStorage(LocomotiveDefinition* locomotive) const = 0;
    virtual int amountInUse(LocomotiveDefinition* locomotive) const = 0;
};

} // namespace duzeva::game
