/*
 * Names the full screens as text constants and lists all 28 in one array. An id passes as text
 * through `IGUIService::showViewScreen`, together with optional data. Being listed here does not
 * mean that a client can show the screen: `hasScreen` answers that, and a screen that the client
 * lacks is never opened. Keep the constants, the entries of `ALL` and its size in step, since a
 * size that is too large leaves null entries at the end.
 */
#pragma once

#include <array>

namespace duzeva::game {

/// The ids of the screens, for `IGUIService::showViewScreen`.
struct ScreenName {
    // The id alone does not say how a screen covers the others. That comes from
    // `IViewController::kind`, which answers `Other` unless overridden, so a controller that must
    // stay active under other screens has to return `MainHud`.
    static constexpr const char* MAIN_UI = "MAIN_UI";
    static constexpr const char* MATERIALS = "MATERIALS";
    static constexpr const char* STORAGE = "STORAGE";
    static constexpr const char* DESTINATIONS = "DESTINATIONS";
    // The spelling is part of the id, so text that is written by hand must repeat it letter for
    // letter.
    static constexpr const char* CONSTRACTION_YARD = "CONSTRACTION_YARD";
    static constexpr const char* TRAIN_MANAGEMENT = "TRAIN_MANAGEMENT";
    static constexpr const char* SHOP = "SHOP";
    static constexpr const char* GIFTS = "GIFTS";
    static constexpr const char* FRIEND_LIST = "FRIEND_LIST";
    static constexpr const char* STATION_SUMMARY = "STATION_SUMMARY";
    static constexpr const char* ACHIEVEMENTS = "ACHIEVEMENTS";
    // "MUSEUM" also begins the next three ids and ends `FRIEND_MUSEUM`, so match the whole text
    // and not a part of it. For example, a search for "MUSEUM" within the ids finds five entries
    // of `ALL`.
    static constexpr const char* MUSEUM = "MUSEUM";
    static constexpr const char* MUSEUM_LIST = "MUSEUM_LIST";
    static constexpr const char* MUSEUM_DETAIL = "MUSEUM_DETAIL";
    static constexpr const char* MUSEUM_STATISTICS = "MUSEUM_STATISTICS";
    static constexpr const char* FRIEND_MUSEUM = "FRIEND_MUSEUM";
    static constexpr const char* CONTRACTS2 = "CONTRACTS2";
    // The data that opens a screen travels as a plain `IViewData`, so the compiler does not check
    // that it fits the id. `InternationalTrainsViewConfig` is made for the sending screen,
    // `ITHistoryTrainsViewData` for the history.
    static constexpr const char* INTERNATIONAL_TRAINS = "INTERNATIONAL_TRAINS";
    static constexpr const char* IT_TRAINS_HISTORY = "IT_TRAINS_HISTORY";
    // This text is also the end of the next id, so a comparison by ending would confuse the two
    // rides.
    static constexpr const char* TRAIN_RIDE_VIEW = "TRAIN_RIDE_VIEW";
    static constexpr const char* SPECIAL_TRAIN_RIDE_VIEW = "SPECIAL_TRAIN_RIDE_VIEW";
    static constexpr const char* SETTINGS_VIEW = "SETTINGS_VIEW";
    static constexpr const char* GEMS_OFFER = "GEMS_OFFER";
    static constexpr const char* TRAIN_DETAIL = "TRAIN_DETAIL";
    static constexpr const char* WHATS_NEW = "WHATS_NEW";
    static constexpr const char* TODO = "TODO";
    static constexpr const char* LEADERBOARD = "LEADERBOARD";
    static constexpr const char* DELETE_ACCOUNT_VIEW = "DELETE_ACCOUNT_VIEW";

    /// Every id, in the order of declaration.
    static constexpr std::array<const char*, 28> ALL = {MAIN_UI,
                                                        MATERIALS,
                                                        STORAGE,
                                                        DESTINATIONS,
                                                        CONSTRACTION_YARD,
                                                        TRAIN_MANAGEMENT,
                                                        SHOP,
                                                        GIFTS,
                                                        FRIEND_LIST,
                                                        STATION_SUMMARY,
                                                        ACHIEVEMENTS,
                                                        MUSEUM,
                                                        MUSEUM_LIST,
                                                        MUSEUM_DETAIL,
                                                        MUSEUM_STATISTICS,
                                                        FRIEND_MUSEUM,
                                                        CONTRACTS2,
                                                        INTERNATIONAL_TRAINS,
                                                        IT_TRAINS_HISTORY,
                                                        TRAIN_RIDE_VIEW,
                                                        SPECIAL_TRAIN_RIDE_VIEW,
                                                        SETTINGS_VIEW,
                                                        GEMS_OFFER,
                                                        TRAIN_DETAIL,
                                                        WHATS_NEW,
                                                        TODO,
                                                        LEADERBOARD,
                                                        DELETE_ACCOUNT_VIEW};
};

} // namespace duzeva::game
