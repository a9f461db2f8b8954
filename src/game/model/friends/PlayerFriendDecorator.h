#pragma once

#include "game/model/friends/IFriendData.h"

namespace duzeva::game {

class IPlayerModel;

/// The player as a row among the friends.
class PlayerFriendDecorator final : public IFriendData {
public:
    explicit PlayerFriendDecorator(Ref<IPlayerModel> playerModel) : _playerModel(std::move(playerModel)) {}

    std::string id() const override;
    double xp() const override;

private:
    Ref<IPlayerModel> _playerModel;
};

} // namespace duzeva::game
