#pragma once

#include "core/context/DispatcherEvent.h"

#include <string>
#include <vector>

namespace duzeva::game {

/// What the player wants done with a gift in the gift box, or with all of them.
class GiftBoxEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* PLACE = "GiftBoxEvent.PLACE";
    static constexpr const char* ACCEPT_GIFT = "GiftBoxEvent.ACCEPT_GIFT";
    static constexpr const char* REJECT_GIFT = "GiftBoxEvent.REJECT_GIFT";
    static constexpr const char* ACCEPT_ALL_GIFTS = "GiftBoxEvent.ACCEPT_ALL_GIFTS";
    static constexpr const char* RESEND_GIFT = "GiftBoxEvent.RESEND_GIFT";

    explicit GiftBoxEvent(std::string_view type, std::string giftKey = {}, std::string resendToID = {})
        : DispatcherEvent(type), giftKey(std::move(giftKey)), resendToID(std::move(resendToID)) {}

    std::string giftKey;
    /// The friend to whom the gift is passed on.
    std::string resendToID;
    /// The station on which the gift is placed.
    std::string targetStationUId;
};

/// Asks to send a gift to friends.
class SendGiftEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* SEND_GIFT_TO_FRIENDS = "SendGiftEvent.SEND_GIFT_TO_FRIENDS";

    SendGiftEvent(std::string_view type, std::string giftDefId, std::vector<std::string> friendsList)
        : DispatcherEvent(type), giftDefId(std::move(giftDefId)), friendsList(std::move(friendsList)) {}

    std::string giftDefId;
    std::vector<std::string> friendsList;
};

/// The player has seen the new gifts.
class MarkGiftsViewedEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* MARK_ALL_VIEWED = "MarkGiftsViewedEvent.MARK_ALL_VIEWED";

    using DispatcherEvent::DispatcherEvent;
};

} // namespace duzeva::game
