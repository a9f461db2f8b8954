#pragma once

#include "game/model/friends/IFriendData.h"

#include <vector>

namespace duzeva::game {

/// The player's friends.
class FriendModel final : public virtual Object {
public:
    void addFriend(IFriendData* friendData) { _friends.emplace_back(friendData); }

    /// Up to `count` friends around the player in the order of experience, the highest first: half on either side, and
    /// more from one side when the other is short.
    std::vector<Ref<IFriendData>> getFriendsNearByMe(int count, const IFriendData* player) const;

private:
    std::vector<Ref<IFriendData>> _friends;
};

} // namespace duzeva::game
