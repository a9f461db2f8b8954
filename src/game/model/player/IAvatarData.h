#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

/// Someone whose picture can be looked up. An id is empty when there is no such account.
class IAvatarData : public virtual Object {
public:
    virtual std::string facebookId() const = 0;
    /// The id on the game's web portal.
    virtual std::string quillId() const = 0;
};

} // namespace duzeva::game
