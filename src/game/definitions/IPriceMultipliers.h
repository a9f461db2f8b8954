#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

/// The discounts that the player has earned, as prices see them.
class IPriceMultipliers : public virtual Object {
public:
    /// The factor on the player's prices for items of an object type; 1 when there is no discount.
    virtual double getPriceMultiplier(const std::string& objectTypeId) const = 0;
};

} // namespace duzeva::game
