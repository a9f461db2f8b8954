#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

/// A record of something that the player may own and sell.
class ISellableDefinition : public virtual Object {
public:
    /// What cannot be sold takes no room in storage.
    virtual bool isSellable() const = 0;
    virtual double sellPrice() const = 0;
};

} // namespace duzeva::game
