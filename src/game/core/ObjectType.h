/*
 * Gives object type ids one spelling, as compile-time C strings that need no set-up and hold no
 * state. The text is what has to agree with the definitions table and the server's data, so a
 * constant can be renamed freely while a changed value no longer matches the data that uses it.
 * Since each constant is a `const char*`, `==` between two of them compares addresses. Compare
 * through `std::string` or `std::string_view` to compare the text.
 */
#pragma once

namespace duzeva::game {

/// The ids of the game's object types. Most name a section of the definitions table; the server also uses them for
/// owners, reward kinds and sections of its data.
struct ObjectType {
    // Sections of the definitions table
    static constexpr const char* BUILDING = "building";
    static constexpr const char* BLOCKER = "blocker";
    static constexpr const char* DECORATION = "decoration";
    static constexpr const char* EXTENSION = "extension";
    // A separate id from "extension", not a variant of it. Several ids begin with another one, as
    // "locomotive_fx" does with "locomotive", so match the whole text and never a prefix.
    static constexpr const char* EXTENSION2 = "extension2";
    static constexpr const char* LOCOMOTIVE = "locomotive";
    static constexpr const char* LOCOMOTIVE_FX = "locomotive_fx";
    static constexpr const char* MATERIAL = "material";
    static constexpr const char* MATERIAL_OVERRIDE = "material_override";
    static constexpr const char* GIFT = "gift";
    static constexpr const char* FLAG = "flag";
    static constexpr const char* TRAIN_SET = "train_set";
    static constexpr const char* ACHIEVEMENT = "achievement";
    static constexpr const char* ACHIEVEMENT_GROUP = "achievement_group";
    // The value has no underscore before the 2, unlike the constant's name, so the id can't be
    // derived from the name by lowering its case.
    static constexpr const char* ACHIEVEMENT_STRUCTURE_2 = "achievement_structure2";
    static constexpr const char* BALLOON = "balloon";
    static constexpr const char* PACKAGE = "package";
    static constexpr const char* CHEST = "chest";
    static constexpr const char* QUEST = "quest";
    static constexpr const char* MUSEUM_LEVEL = "museum_level";
    static constexpr const char* WAGON = "wagon";
    static constexpr const char* PRICE = "price";
    static constexpr const char* SHOP_PRICES = "shop_prices";
    // The value is longer than the name: searching the data for "era_level" as a whole id finds
    // nothing.
    static constexpr const char* ERA_LEVEL = "era_level_configuration";
    static constexpr const char* ERA_SETTING_OVERRIDE = "era_setting_override";
    static constexpr const char* MYSTERY_DEPOT = "mystery_depot";
    static constexpr const char* MYSTERY_DEPOT_CONTENT = "mystery_depot_content";
    static constexpr const char* DESTINATION = "destination";
    static constexpr const char* DESTINATION_IT = "destination_it";
    // Overrides have ids of their own, so a lookup under "destination_it" doesn't reach the
    // entries under "destination_it_override".
    static constexpr const char* DESTINATION_IT_OVERRIDE = "destination_it_override";
    static constexpr const char* DESTINATION_COUNTDOWN = "destination_countdown";
    static constexpr const char* SPECIAL_TRAIN_RIDE_JOURNEY = "special_train_ride_journey";
    static constexpr const char* SPECIAL_TRAIN_RIDE_STATION = "special_train_ride_station";
    static constexpr const char* SPECIAL_TRAIN_RIDE_DIFFICULTY_LEVEL = "special_train_ride_difficulty_level";
    static constexpr const char* GAME_SETTING = "game_setting";
    static constexpr const char* GAME_SETTING_OVERRIDE = "game_setting_override";
    static constexpr const char* GAME_CONFIGURATION = "game_configuration";
    static constexpr const char* THEME = "theme";
    static constexpr const char* DAY_PART = "day_part";
    static constexpr const char* WEATHER = "weather";
    static constexpr const char* CONTRACTOR = "contractor";
    // The value says "contractor_setting_override", while the other override constants simply
    // spell out their own names in lower case.
    static constexpr const char* CONTRACTOR_OVERRIDE = "contractor_setting_override";
    static constexpr const char* CONTRACTOR_ENDLESS_CONF = "contractor_endless_conf";
    static constexpr const char* AMS_MESSAGE = "ams_message";
    static constexpr const char* SUBSCRIPTION = "subscription";
    static constexpr const char* TODO_LIST_GROUP = "todo_list_group";
    static constexpr const char* TODO_LIST_TASK = "todo_list_task";
    static constexpr const char* VIDEO_REWARD = "video_reward";
    static constexpr const char* VIDEO_REWARD_OVERRIDE = "video_reward_override";
    static constexpr const char* ACHIEVEMENT_OVERVIEW_CATEGORY = "achievement_overview_category";
    static constexpr const char* BULK = "bulk";
    static constexpr const char* BULK_ITEM = "bulk_item";
    static constexpr const char* ANIMATED_OBJECT_REGISTRY = "animated_object_registry";
    static constexpr const char* HIGH_RESOLUTION_OBJECT_REGISTRY = "high_resolution_object_registry";
    static constexpr const char* LOCATION = "location";

    // Owners, reward kinds and keys of server data
    static constexpr const char* ORDER_PACKAGE_STRUCTURED = "order_package_structured";
    static constexpr const char* TRAIN = "train";
    static constexpr const char* FRIENDS = "friends";
    static constexpr const char* XP = "xp";
    static constexpr const char* STORAGE = "storage";
    // The id carries a 2 that the constant's name leaves out. "museum" alone is a different text
    // and doesn't match.
    static constexpr const char* MUSEUM = "museum2";
    static constexpr const char* WHISTLE = "whistle";
    static constexpr const char* PLAYER = "player";
    static constexpr const char* STATION = "station";
    static constexpr const char* SPECIAL_OFFER = "special_offer";
    static constexpr const char* STATION_SUMMARY = "station_summary";
    static constexpr const char* AB_TEST = "ab_test";
};

} // namespace duzeva::game
