#pragma once

#include "game/model/friends/FriendCustomListEnum.h"
#include "game/model/friends/FriendVO.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class IGUIService;
class MaterialsAndXpLoad;

/// The player's friends, in the order of their names, and what the game knows of each.
class FriendModel final : public virtual Object {
public:
    static void describe(ClassBuilder<FriendModel>& c);

    /// From the initial data's "friends" section: one friend for each key, which is the friend's id.
    void initialize(const Value& data);
    /// Keeps the order of names.
    void addFriend(FriendVO* friendVO);

    /// Null for an empty id, or one that is no friend's.
    Ref<FriendVO> getFriend(const std::string& friendId) const;
    /// By name, the built-in friend included.
    const std::vector<Ref<FriendVO>>& getFriends() const { return _friends; }
    std::vector<Ref<FriendVO>> getFriendsInCustomList(FriendCustomListEnum list) const;

    /// Puts the friend into the group or takes them out, and announces the change. False when nothing changed.
    bool setInCustomList(const std::string& friendId, FriendCustomListEnum list, bool value);
    void markFriendNew(const std::string& friendId, bool value);

    /// Up to `count` friends around the player in the order of experience, the highest first: half on either side, and
    /// more from one side when the other is short.
    std::vector<Ref<IFriendData>> getFriendsNearByMe(int count, const IFriendData* player) const;

    /// Who sent the player international trains, by friend id, with the arrival; null while it is not known.
    const std::optional<std::map<std::string, int>>& getSenderList() const { return _senderList; }
    /// Takes in the server's list of senders and hands each known friend its arrival.
    void setSenderList(const std::map<std::string, int>& senders);
    /// A train of `senderId` arrived. Ignored while the list is not known, since the next fetch brings it.
    void updateSenderList(const std::string& senderId, int arrival);
    /// Announces once for each friend who sent the player a gift.
    void updateGiftSenderList(const std::vector<std::string>& friendIds);

    /// Replaces what the friend's station offers, and announces it when it differs or when forced.
    void setFriendSpawns(const std::string& friendId, Ref<MaterialsAndXpLoad> spawn, bool forceUpdate = false);
    /// Takes a train's load from what the friend's station offers, and clears it once nothing is left.
    void removeTrainSpawn(const std::string& friendId, const MaterialsAndXpLoad* load);

    Ref<core::IApplicationContext> context;
    Ref<IGUIService> guiService;

private:
    void dispatchFriendChange(const std::string& friendId);

    std::vector<Ref<FriendVO>> _friends;
    std::map<std::string, Ref<FriendVO>> _friendsById;
    std::optional<std::map<std::string, int>> _senderList;
};

} // namespace duzeva::game
