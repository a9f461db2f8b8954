#pragma once

#include "game/model/player/IAvatarData.h"

#include <string>

namespace duzeva::game {

/// Someone in a list of friends or recipients: a friend, a contractor or the player.
class IFriendData : public IAvatarData {
public:
    /// Also the owner id of the chests at the friend's station.
    virtual std::string id() const = 0;
    virtual std::string firstName() const = 0;
    /// The first name, a blank and the last name.
    virtual std::string fullName() const = 0;
    virtual int level() const = 0;
    virtual double xp() const = 0;
    /// Not visited yet.
    virtual bool isNew() const = 0;
    /// The built-in friend, who is no player.
    virtual bool isMrBill() const = 0;
    virtual bool hasTrain() const = 0;
    virtual bool canWakeup() const = 0;
};

} // namespace duzeva::game
