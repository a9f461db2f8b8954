/*
 * Defines the events by which the main interface asks for something without knowing who answers.
 * Both classes only inherit the constructors of `DispatcherEvent` and add no fields, so the type
 * string is all that tells one request from another. Each string starts with its class's name,
 * which keeps the two sets apart.
 */
#pragma once

#include "core/context/DispatcherEvent.h"

namespace duzeva::game {

/// Asks for a feature's screen. The command that answers decides how it opens.
class MainUIMediatorEvent final : public core::DispatcherEvent {
public:
    // The text has no "REQUESTED_" after the dot, unlike the others in this class, so it cannot be
    // built from the constant's name.
    static constexpr const char* REQUESTED_OPEN_MATERIALS = "MainUIMediatorEvent.OPEN_MATERIALS";
    static constexpr const char* REQUESTED_OPEN_SHOP = "MainUIMediatorEvent.REQUESTED_OPEN_SHOP";
    static constexpr const char* REQUESTED_OPEN_STORAGE = "MainUIMediatorEvent.REQUESTED_OPEN_STORAGE";
    static constexpr const char* REQUESTED_OPEN_GIFTS = "MainUIMediatorEvent.REQUESTED_OPEN_GIFTS";
    static constexpr const char* REQUESTED_OPEN_ACHIEVEMENTS = "MainUIMediatorEvent.REQUESTED_OPEN_ACHIEVEMENTS";
    static constexpr const char* REQUESTED_OPEN_MUSEUM = "MainUIMediatorEvent.REQUESTED_OPEN_MUSEUM";
    static constexpr const char* REQUESTED_OPEN_SPECIAL_OFFER = "MainUIMediatorEvent.REQUESTED_OPEN_SPECIAL_OFFER";
    // A type of its own beside `REQUESTED_OPEN_SHOP`, since the event has no field that could name
    // a part of the shop.
    static constexpr const char* REQUESTED_OPEN_SHOP_FLAGS = "MainUIMediatorEvent.REQUESTED_OPEN_SHOP_FLAGS";
    static constexpr const char* REQUESTED_OPEN_SETTINGS = "MainUIMediatorEvent.REQUESTED_OPEN_SETTINGS";
    static constexpr const char* REQUESTED_OPEN_STATION_SUMMARY = "MainUIMediatorEvent.REQUESTED_OPEN_STATION_SUMMARY";
    static constexpr const char* REQUESTED_OPEN_TODO = "MainUIMediatorEvent.REQUESTED_OPEN_TODO";
    static constexpr const char* REQUESTED_OPEN_LEADERBOARD = "MainUIMediatorEvent.REQUESTED_OPEN_LEADERBOARD";
    static constexpr const char* REQUESTED_OPEN_NEWS_SYSTEM = "MainUIMediatorEvent.REQUESTED_OPEN_NEWS_SYSTEM";

    using DispatcherEvent::DispatcherEvent;
};

/// The player pressed the full-screen button.
class MUIControlsEvent final : public core::DispatcherEvent {
public:
    // The event does not say whether full screen is to go on or off; a listener has to find that
    // out itself.
    static constexpr const char* FULLSCREEN_TRIGGER = "MUIControlsEvent.FULLSCREEN_TRIGGER";

    using DispatcherEvent::DispatcherEvent;
};

} // namespace duzeva::game
