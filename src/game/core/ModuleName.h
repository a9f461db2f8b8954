/*
 * Holds the module names that client and server use to address each other, as compile-time
 * strings. The text is what both sides must agree on: changing it here alone would send tasks to a
 * name that the server does not know, while renaming a constant affects only the client's code.
 */
#pragma once

namespace duzeva::game {

/// The server's modules. Every task is addressed to one, and every result names the one that it came from.
struct ModuleName {
    // These are plain character pointers, so == between two of them compares addresses. Compare
    // through `std::string` or `std::string_view` instead.
    static constexpr const char* TRAIN = "train";
    // A module of its own, like `TRAIN_NPC`. Match whole names, since a test for the prefix
    // "train" would take in all three.
    static constexpr const char* TRAIN_IT = "train_it";
    static constexpr const char* TRAIN_NPC = "train_npc";
    static constexpr const char* MATERIAL = "material";
    static constexpr const char* EXTENSION = "extension";
    static constexpr const char* GIFT = "gift";
    static constexpr const char* FRIEND = "friend";
    static constexpr const char* BALLOON = "balloon";
    static constexpr const char* CHEST = "chest";
    static constexpr const char* XP = "xp";
    static constexpr const char* SHOP = "shop";
    static constexpr const char* STATION = "station";
    static constexpr const char* PLAYER = "player";
    static constexpr const char* CONTRACTOR = "contractor";
    static constexpr const char* PEOPLE_INCOME = "people_income";
    static constexpr const char* STORAGE = "storage";
    static constexpr const char* ACHIEVEMENT = "achievement";
    static constexpr const char* DAILY_REWARD = "daily_reward";
    // The text is not the constant's name in lower case, so never derive one from the other.
    static constexpr const char* OFFER = "offer2";
    static constexpr const char* TIMED_REWARD = "timed_reward";
    static constexpr const char* TODO_LIST = "todo_list";
    static constexpr const char* SETTING = "setting";
    static constexpr const char* NOTIFICATION = "notification";
    static constexpr const char* MUSEUM = "museum";
    static constexpr const char* ADAPTIVE_MESSAGING = "adaptive_messaging";
    static constexpr const char* SUBSCRIPTION = "subscription";
    static constexpr const char* SPECIAL_TRAIN_RIDE = "special_train_ride";
    static constexpr const char* DESTINATION = "destination";
    static constexpr const char* VIDEO_REWARD = "video_reward";
    static constexpr const char* LEADERBOARD = "leaderboard";
    static constexpr const char* SEASONAL_LEADERBOARD = "seasonal_leaderboard";
    static constexpr const char* CROSS_PROMO = "cross_promo";
    static constexpr const char* NEWS_SYSTEM = "news_system";
    static constexpr const char* MINIGAME = "minigame";
    static constexpr const char* ORDER_PACKAGE = "order_package";
    static constexpr const char* WHATS_NEW = "whats_new";
    static constexpr const char* GOOGLE_ANALYTICS = "google_analytics";
    // Separate from `MATERIAL`, whose text this one contains, so a search for "material" would
    // find both.
    static constexpr const char* EVENT_MATERIAL = "event_material";
};

} // namespace duzeva::game
