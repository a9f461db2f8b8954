#pragma once

#include "runtime/Object.h"

#include <optional>
#include <string>

namespace duzeva::game {

/// Someone whose picture can be looked up. An id is empty when there is no such account.
class IAvatarData : public virtual Object {
public:
    virtual std::string facebookId() const = 0;
    /// The id on the game's web portal.
    virtual std::string quillId() const = 0;
    /// For those whose portrait is content rather than a web picture: a contractor gives the resource id of its
    /// definition, and the built-in friend `PictureDataCommonId::AVATAR_BILL`.
    virtual std::optional<std::string> contractorAvatarId() const { return std::nullopt; }
};

} // namespace duzeva::game
