#pragma once

#include "core/net/IRequestMessage.h"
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

class IConnectionService;
class IGUIService;
class MaterialsAndXpLoad;
class RequestMessageResponder;

/// Asks the server who sent the player international trains: `{"sender_list": {friend id: arrival}}` comes back in a
/// result of the module "friend".
class GetSenderListMessage final : public core::IRequestMessage {
public:
    static constexpr const char* DATA = "friend/get_sender_list";
    static constexpr const char* RESULT_KEY = "sender_list";

    Value variables() const override { return Value::map({{"data", DATA}}); }
    std::string action() const override { return "api/data"; }
    std::string toString() const override { return "[GetSenderListMessage]"; }
};

/// The player's friends, in the order of their names, and what the game knows of each.
class FriendModel final : public virtual Object {
public:
    static void describe(ClassBuilder<FriendModel>& c);

    /// From the initial data's "friends" section: one friend for each key, which is the friend's id.
    void initialize(const Value& data);
    /// Keeps the order of names.
    void addFriend(FriendVO* friendVO);

    /// Takes the friend off the list, and announces it. False for one who is no friend.
    bool removeFriend(const std::string& friendId);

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

    /// Who sent the player international trains, by friend id, with the arrival. Null while it is not known, and
    /// then it is asked for.
    const std::optional<std::map<std::string, int>>& getSenderList();
    /// Takes in the server's list of senders and hands each known friend its arrival.
    void setSenderList(const std::map<std::string, int>& senders);
    /// A train of `senderId` arrived. While the list is not known, it is only asked for, since it brings that train.
    void updateSenderList(const std::string& senderId, int arrival);
    /// Announces once for each friend who sent the player a gift.
    void updateGiftSenderList(const std::vector<std::string>& friendIds);

    /// Replaces what the friend's station offers, and announces it when it differs or when forced.
    void setFriendSpawns(const std::string& friendId, Ref<MaterialsAndXpLoad> spawn, bool forceUpdate = false);
    /// Takes a train's load from what the friend's station offers, and clears it once nothing is left.
    void removeTrainSpawn(const std::string& friendId, const MaterialsAndXpLoad* load);

    Ref<core::IApplicationContext> context;
    Ref<IGUIService> guiService;
    Ref<IConnectionService> connectionService;

private:
    void dispatchFriendChange(const std::string& friendId);
    void requestSenderList();
    void onSenderList(RequestMessageResponder* responder);

    std::vector<Ref<FriendVO>> _friends;
    std::map<std::string, Ref<FriendVO>> _friendsById;
    std::optional<std::map<std::string, int>> _senderList;
    bool _senderListRequested = false;
};

} // namespace duzeva::game
