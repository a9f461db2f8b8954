#pragma once

#include "game/model/player/IAvatarData.h"

#include <string>

namespace duzeva::game {

/// An avatar known only by the player's social-network id, so that its picture is always looked up by that id.
class FacebookAvatarData final : public IAvatarData {
public:
    explicit FacebookAvatarData(std::string facebookId) : _facebookId(std::move(facebookId)) {}

    std::string facebookId() const override { return _facebookId; }
    /// Always empty.
    std::string quillId() const override { return {}; }

private:
    std::string _facebookId;
};

} // namespace duzeva::game
