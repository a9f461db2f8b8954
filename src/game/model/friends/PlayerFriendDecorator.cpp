#include "game/model/friends/PlayerFriendDecorator.h"

#include "game/core/ObjectType.h"
#include "game/model/player/IPlayerModel.h"

namespace duzeva::game {

std::string PlayerFriendDecorator::id() const {
    return ObjectType::PLAYER;
}

double PlayerFriendDecorator::xp() const {
    return _playerModel->getExperience();
}

} // namespace duzeva::game
