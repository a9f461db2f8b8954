/*
 * Keeps the channel names as constants, so that a mistyped name fails to compile instead of naming
 * a different channel.
 */
#pragma once

namespace duzeva::game {

/// The names of the game's log channels.
struct LoggerKeys {
    static constexpr const char* TRAINS_LOG = "trains";
    static constexpr const char* VIEWS_LOG = "views";
    static constexpr const char* STATION_LOG = "station";
    static constexpr const char* MODELS_LOG = "models";
    static constexpr const char* TRACKING_LOG = "tracking";
    static constexpr const char* APP_UPDATE_LOG = "app_update";
    static constexpr const char* FACEBOOK_LOG = "facebook";
    // The constant lacks the `_LOG` ending of the others, but it is a channel like them.
    static constexpr const char* IN_APP_PURCHASE = "in_app_purchase";
    static constexpr const char* APPLICATION_FOCUS_LOG = "application_focus";
};

} // namespace duzeva::game
