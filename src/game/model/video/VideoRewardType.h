#pragma once

namespace duzeva::game {

/// The placements of rewarded videos, as the video service and the server name them.
struct VideoRewardType {
    /// A bonus on the load of the train that Mr Zize sends.
    static constexpr const char* BILLS_TRAIN_REWARD = "rt_pqbz_duxnl_ouoivy";
    /// An international train brought home at once.
    static constexpr const char* IT_TRAIN_SPEEDUP = "international_train_speedup";
    /// A bonus reward at the end of a special train ride.
    static constexpr const char* SPECIAL_TRAIN_RIDE_REWARD = "special_train_ride_reward";
    /// A timed destination made ready again.
    static constexpr const char* TIMED_DESTINATION_RESET = "timed_destination_reset";
    /// The daily mini-game's wait cut short.
    static constexpr const char* MINIGAME_RESET = "minigame_reset";
};

/// How a placement's counter starts again.
struct VideoRewardCountResetType {
    /// At most the maximum until the server's next reset time, after which the client resets an exhausted counter.
    static constexpr const char* DAILY = "daily";
    /// Never limited.
    static constexpr const char* ALWAYS = "always";
};

/// What a placement pays.
struct VideoRewardRewardType {
    static constexpr const char* GEMS = "gems";
};

/// The names under which the plays of videos are tracked.
struct VideoRewardTracking {
    static constexpr const char* EVENT_TYPE = "video_ads";
    static constexpr const char* ACTION_START = "start";
    static constexpr const char* ACTION_FINISH = "finish";
    static constexpr const char* ACTION_CLOSE = "close";
    static constexpr const char* ACTION_CLICK = "click";
};

} // namespace duzeva::game
