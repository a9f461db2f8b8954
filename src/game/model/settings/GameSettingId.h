/*
 * Names the settings as text keys, to be passed to the getters of the game settings. The text has
 * to equal the key of the setting's record: a constant can be renamed freely, but a changed text
 * finds another record or none. A key without a record does not fail; it is converted from a
 * fallback text instead.
 */
#pragma once

namespace duzeva::game {

/// The keys of the game settings. Times are in seconds, and the `PRC_` values in per cent.
struct GameSettingId {
    // The text is shorter than the constant's name, so search for both when tracing a setting.
    static constexpr const char* PRC_CLICK_PASSENGERS = "prc_click_pass";
    static constexpr const char* PRC_CLICK_MAIL = "prc_click_mail";
    static constexpr const char* NPC_SPAWN_TIME_MIN = "npc_spawn_time_min";
    // Stands between the two halves of the spawn time pair; the minimum is above it and the
    // maximum below.
    static constexpr const char* SO_SWITCH_LEVEL = "so_switch_level";
    static constexpr const char* NPC_SPAWN_TIME_MAX = "npc_spawn_time_max";
    // This key and the next start with "init" where the constants say DEFAULT.
    static constexpr const char* DEFAULT_GIFT_BOX_CAPACITY = "init_gifts_max";
    static constexpr const char* DEFAULT_GIFTS_PER_DAY = "init_gifts_day";
    static constexpr const char* GIFT_SEND_DELAY = "gifts_send_delay";
    static constexpr const char* GIFT_FRIEND_EXCLUDE_TIME = "gifts_friends_exclude_time";
    static constexpr const char* PRC_SHIPMENT_RECEIVERS_CAPACITY_INC = "prc_shipment_receivers_capacity_inc";
    static constexpr const char* PRC_IT_CONTRACTOR_XP_EARN = "prc_it_contractor_xp_earn";
    static constexpr const char* PRC_IT_CONTRACTOR_MATERIAL_EARN = "prc_it_contractor_material_earn";
    static constexpr const char* SUGGESTED_ACHIEVEMENTS_COUNT = "suggested_achievements_count";
    static constexpr const char* SHIPMENT_GOODS_BOOST = "shipment_goods_boost";
    // Kept in seconds here, but `GameSettingsDefinitions` publishes it in milliseconds: 300
    // becomes 300,000 in `GameSettingValues`.
    static constexpr const char* SHIPMENT_CANCEL_TIME = "shipment_cancel_time";
    // Converted to milliseconds in the same way as the shipment's cancel time.
    static constexpr const char* MOVE_BACK_TRAIN_CANCEL_TIME = "move_back_train_cancel_time";
    // For this speed and the next, only a value above 0 is taken over into `GameSettingValues`;
    // otherwise the previous speed stays.
    static constexpr const char* SHIPMENT_TRAIN_SPEED = "shipment_train_speed";
    static constexpr const char* TRAIN_SPEED = "train_speed";
    static constexpr const char* MAX_FLAGS = "max_flags";
    static constexpr const char* XP_FOR_WHISTLE = "xp_for_whistle";
    static constexpr const char* WHISTLE_MAX = "whistle_max";
    static constexpr const char* BALLOON_SPAWN_TIME_IDLE_COEFFICIENT = "balloon_spawn_time_idle_coefficient";
    static constexpr const char* BALLOON_LIFETIME = "balloon_lifetime";
    static constexpr const char* BALLOON_SPAWN_TIME_MIN = "balloon_spawn_time_min";
    static constexpr const char* BALLOON_SPAWN_TIME_MAX = "balloon_spawn_time_max";
    // Holds a name, not a number: read it as text. The balloons' and chests' graphics are told to
    // reload whenever the settings are refreshed.
    static constexpr const char* BALLOONS_CHESTS_GRAPHICS = "balloons_chests_graphics";
    static constexpr const char* TRAIN_RIDE_XP_LIMIT = "train_ride_xp_limit";
    static constexpr const char* TRAIN_RIDE_GOLD_LIMIT = "train_ride_gold_limit";
    static constexpr const char* TRAIN_RIDE_MATERIAL_LIMIT = "train_ride_material_limit";
    static constexpr const char* SHIPMENT_MIN_LEVEL = "shipment_min_level";
    static constexpr const char* DECO_LIMIT = "deco_limit";
    static constexpr const char* DECO_QLIMIT = "deco_qlimit";
    static constexpr const char* INCOME_MAX_CONST = "income_max_const";
    static constexpr const char* INCOME_SPEED = "income_speed";
    static constexpr const char* NEW_FRIEND_VISIT_GOLD = "new_friend_visit_gold";
    static constexpr const char* NEW_FRIEND_VISIT_WOOD = "new_friend_visit_wood";
    static constexpr const char* NEW_FRIEND_VISIT_NAILS = "new_friend_visit_nails";
    static constexpr const char* PRC_LOAD_WAGON_EARN_MATERIAL = "prc_load_wagon_earn_material";
    static constexpr const char* PRC_QUEST_STATION_INCOME = "prc_quest_station_income";
    static constexpr const char* WHISTLES_PER_BATCH = "whistles_per_batch";
    static constexpr const char* TRAIN_POS_OFFSET = "train_pos_offset";
    static constexpr const char* TRAIN_START_OFFSET = "train_start_offset";
    static constexpr const char* LOCAL_SPEED_UP_MATRIX = "local_speed_up_matrix";
    static constexpr const char* MAXIMUM_MATERIAL = "maximum_material";
    static constexpr const char* LOCO_SMOKE_COLOR = "loco_smoke_color";
    static constexpr const char* STATION_GRID_COLOR = "station_grid_color";
    static constexpr const char* GAME_COMPONENTS = "game_components";
    static constexpr const char* RATE_BOX_REWARD = "rate_box_reward";
};

} // namespace duzeva::game
