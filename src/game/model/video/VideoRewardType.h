#pragma once

namespace duzeva::game {

/// The placements of rewarded videos, as the video service and the server name them.
struct VideoRewardType {
    /// A bonus on the load of the train that Mr Zize sends.
    static constexpr const char* BILLS_TRAIN_REWARD = "rt_pqbz_duxnl_ouoivy";
    /// An international train brought home at once.
    static constexpr const char* IT_TRAIN_SPEEDUP = "international_train_speedup";
};

} // namespace duzeva::game
