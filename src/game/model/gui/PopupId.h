/*
 * Names the popups as text constants, with an array of all 15 for code that must walk them. A
 * popup request is queued, so the popup may appear later than the call, unlike a dialog. The
 * array's size is written by hand and has to grow with each new id, or the build fails.
 */
#pragma once

#include <array>

namespace duzeva::game {

/// The ids of the popups, for `IGUIService::showPopupWindow`.
struct PopupId {
    static constexpr const char* LEVEL_UP = "LEVEL_UP";
    static constexpr const char* DAILY_REWARD = "DAILY_REWARD";
    static constexpr const char* NEW_FRIEND_REWARD = "NEW_FRIEND_REWARD";
    // This text is the beginning of the next two ids, and "PACKAGE_OFFER_DEZAR" is the beginning
    // of the one after it. Compare whole ids: a test for the prefix would take all three for the
    // same popup.
    static constexpr const char* PACKAGE_OFFER = "PACKAGE_OFFER";
    static constexpr const char* PACKAGE_OFFER_DEZAR = "PACKAGE_OFFER_DEZAR";
    static constexpr const char* PACKAGE_OFFER_DEZAR_MATERIAL = "PACKAGE_OFFER_DEZAR_MATERIAL";
    static constexpr const char* PACKAGE_FLASH_OFFER = "PACKAGE_FLASH_OFFER";
    // The text differs from the constant's name: it begins with "TIMED", like that of
    // `TIMED_DEST_FINISHED` below. Whatever is keyed by the text has to use "TIMED_DEST_UNLOCKED".
    static constexpr const char* COUNTDOWN_DEST_UNLOCKED = "TIMED_DEST_UNLOCKED";
    static constexpr const char* TIMED_DEST_FINISHED = "TIMED_DEST_FINISHED";
    static constexpr const char* TIMED_REWARD = "TIMED_REWARD";
    static constexpr const char* RATE_BOX = "RATE_BOX";
    static constexpr const char* CHEST = "CHEST";
    static constexpr const char* CROSS_PROMO = "CROSS_PROMO";
    static constexpr const char* NEWS_SYSTEM = "NEWS_SYSTEM";
    static constexpr const char* BILLS_TRAIN_BONUS = "BILLS_TRAIN_BONUS";

    /// Every id, in the order of declaration.
    static constexpr std::array<const char*, 15> ALL = {LEVEL_UP,
                                                        DAILY_REWARD,
                                                        NEW_FRIEND_REWARD,
                                                        PACKAGE_OFFER,
                                                        PACKAGE_OFFER_DEZAR,
                                                        PACKAGE_OFFER_DEZAR_MATERIAL,
                                                        PACKAGE_FLASH_OFFER,
                                                        COUNTDOWN_DEST_UNLOCKED,
                                                        TIMED_DEST_FINISHED,
                                                        TIMED_REWARD,
                                                        RATE_BOX,
                                                        CHEST,
                                                        CROSS_PROMO,
                                                        NEWS_SYSTEM,
                                                        BILLS_TRAIN_BONUS};
};

} // namespace duzeva::game
