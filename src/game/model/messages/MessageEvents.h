#pragma once

#include "core/context/DispatcherEvent.h"

#include <string>

namespace duzeva::game {

class AdaptiveMessagingModelData;

/// The web page on show is moving to another address, or is to be closed.
class WebMessageEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* LOCATION_CHANGE = "WebMessageEvent.LOCATION_CHANGE";
    static constexpr const char* CLOSE = "WebMessageEvent.CLOSE";

    explicit WebMessageEvent(std::string_view type, std::string newLocation = {})
        : DispatcherEvent(type), newLocation(std::move(newLocation)) {}

    std::string newLocation;
};

/// Asks the server what is new in the shop, or asks to show it.
class WhatsNewEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* SHOW = "WhatsNewEvent.SHOW";
    static constexpr const char* GET_INFO = "WhatsNewEvent.GET_INFO";

    using DispatcherEvent::DispatcherEvent;
};

/// Asks for the news popup.
class NewsSystemEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* SHOW = "NewsSystemEvent.SHOW";

    using DispatcherEvent::DispatcherEvent;
};

/// Asks for the cross promotion's popup, or takes up its offer.
class CrossPromoEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* SHOW = "CrossPromoEvent.SHOW";
    static constexpr const char* CLAIM = "CrossPromoEvent.CLAIM";

    explicit CrossPromoEvent(std::string_view type, std::string urlToOpen = {})
        : DispatcherEvent(type), urlToOpen(std::move(urlToOpen)) {}

    std::string urlToOpen;
};

/// A tip is due or has been read, or the player did something that may call for one.
class AdaptiveMessagingEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* SHOW_MESSAGE = "AdaptiveMessagingEvent.SHOW_MESSAGE";
    static constexpr const char* SEND_DONE_TO_SERVER = "AdaptiveMessagingEvent.SEND_DONE_TO_SERVER";
    static constexpr const char* TYPE_FIRST_AUTO_NPC = "AdaptiveMessagingEvent.TYPE_FIRST_AUTO_NPC";
    static constexpr const char* TYPE_LOCAL_TRAIN_SEND_FOR_MORE =
        "AdaptiveMessagingEvent.TYPE_LOCAL_TRAIN_SEND_FOR_MORE";

    explicit AdaptiveMessagingEvent(std::string_view type,
                                    Ref<AdaptiveMessagingModelData> adaptiveMessagingModelData = {})
        : DispatcherEvent(type), adaptiveMessagingModelData(std::move(adaptiveMessagingModelData)) {}

    /// The tip that the player has closed.
    Ref<AdaptiveMessagingModelData> adaptiveMessagingModelData;
};

/// The player's answer to one question of the rate box.
class RateBoxEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* RATEBOX_ACTION = "RateBoxEvent.RATEBOX_ACTION";

    RateBoxEvent(std::string_view type, std::string state, std::string action)
        : DispatcherEvent(type), state(std::move(state)), action(std::move(action)) {}

    /// The question that was on show.
    std::string state;
    std::string action;
};

} // namespace duzeva::game
