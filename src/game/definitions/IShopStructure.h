#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

/// The layout of a shop, as its collections see it.
class IShopStructure : public virtual Object {
public:
    /// Whom the shop is shown for: "player", or a contractor's id.
    virtual const std::string& ownerId() const = 0;
};

} // namespace duzeva::game
