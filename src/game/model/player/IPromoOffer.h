#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

/// An offer that may send a promotional train to the station.
class IPromoOffer : public virtual Object {
public:
    virtual bool isValid(double currentServerTime) const = 0;
    virtual bool hasTrain() const = 0;
};

} // namespace duzeva::game
