#pragma once

namespace duzeva::game {

// The names of the events that features track themselves, as the analytics know them.

/// A hint of the message box was shown or closed: properties "id" and "action" ("open" or "close").
struct AdaptiveMessagingTrackingAction {
    static constexpr const char* AMS = "track.tutorial_hints";
};

/// The museum was opened, looked into, bought from or closed.
struct MuseumTrackingAction {
    /// Property "type": "home" or "friend".
    static constexpr const char* MUSEUM_OPEN = "track.trackingMuseumOpen";
    static constexpr const char* MUSEUM_STATS = "track.trackingMuseumStats";
    static constexpr const char* MUSEUM_ENTRY = "track.trackingMuseumEntry";
    /// Property "item_id": the locomotive's definition id.
    static constexpr const char* MUSEUM_BUY = "track.trackingMuseumBuy";
    static constexpr const char* MUSEUM_CLOSE = "track.trackingMuseumClose";
};

/// The special train ride became one that can be entered.
struct SpecialTrainRideTrackingAction {
    static constexpr const char* EVENT_NAME = "special_train_ride";
    static constexpr const char* DISPLAY_ACTION = "display";
};

} // namespace duzeva::game
