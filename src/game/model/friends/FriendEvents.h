#pragma once

#include "core/context/DispatcherEvent.h"
#include "game/model/friends/FriendCustomListEnum.h"

#include <string>

namespace duzeva::game {

/// Asks to visit a friend, to invite new ones, or to list or collect what waits at their stations.
class FriendEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* VISIT_FRIEND = "FriendEvent.VISIT_FRIEND";
    static constexpr const char* COLLECT_ALL = "FriendEvent.COLLECT_ALL";
    static constexpr const char* INVITE = "FriendEvent.INVITE";
    static constexpr const char* REQUEST_SPAWN_SUMMARY = "FriendEvent.REQUEST_SPAWN_SUMMARY";

    explicit FriendEvent(std::string_view type, std::string friendId = {})
        : DispatcherEvent(type), friendId(std::move(friendId)) {}

    std::string friendId;
};

/// Asks to put a friend into one of the player's groups, or to take the friend out.
class FriendCustomGroupEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* ADD = "ADD";
    static constexpr const char* REMOVE = "REMOVE";

    FriendCustomGroupEvent(std::string_view type, std::string friendId, FriendCustomListEnum customList)
        : DispatcherEvent(type), friendId(std::move(friendId)), customList(customList) {}

    std::string friendId;
    FriendCustomListEnum customList;
};

/// Asks to remove a friend who came from the social network.
class FacebookFriendEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* REMOVE = "FacebookFriendEvent.REMOVE";

    FacebookFriendEvent(std::string_view type, std::string friendId)
        : DispatcherEvent(type), friendId(std::move(friendId)) {}

    std::string friendId;
};

/// Something changed about a friend.
class FriendModelEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* FRIEND_CHANGE = "FriendModelEvent.FRIEND_CHANGE";
    static constexpr const char* SENDER_LIST_CHANGED = "FriendModelEvent.SENDER_LIST_CHANGED";
    static constexpr const char* GIFT_SENDER_LIST_CHANGED = "FriendModelEvent.GIFT_SENDER_LIST_CHANGED";

    explicit FriendModelEvent(std::string_view type, std::string friendId = {})
        : DispatcherEvent(type), friendId(std::move(friendId)) {}

    std::string friendId;
};

} // namespace duzeva::game
