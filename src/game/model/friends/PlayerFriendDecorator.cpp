/*
 * Answers each call from the player model and keeps no copy, so a row shows the current level and
 * experience. The names and network ids go through player(), which must not be null by then.
 */
#include "game/model/friends/PlayerFriendDecorator.h"

#include "game/core/ObjectType.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/Player.h"

namespace duzeva::game {

// A fixed word, the same for whoever plays.
std::string PlayerFriendDecorator::id() const {
    return ObjectType::PLAYER;
}

std::string PlayerFriendDecorator::firstName() const {
    return _playerModel->player()->firstName();
}

std::string PlayerFriendDecorator::fullName() const {
    return _playerModel->player()->fullName();
}

int PlayerFriendDecorator::level() const {
    return _playerModel->getLevel();
}

double PlayerFriendDecorator::xp() const {
    return _playerModel->getExperience();
}

std::string PlayerFriendDecorator::facebookId() const {
    return _playerModel->player()->facebookId();
}

std::string PlayerFriendDecorator::quillId() const {
    return _playerModel->player()->quillId();
}

} // namespace duzeva::game
