#pragma once

#include "game/model/gui/IViewData.h"

#include <string>
#include <vector>

namespace duzeva::game {

/// The run of daily rewards, and how far the player has come in it.
class DailyRewardDTO final : public IViewData {
public:
    DailyRewardDTO(int rewardIndex, std::vector<Value> rewards)
        : rewardIndex(rewardIndex), rewards(std::move(rewards)) {}

    /// Today's place in the run, from 0.
    int rewardIndex;
    /// One for each day, as the server sent it.
    std::vector<Value> rewards;
    /// In seconds of server time.
    std::string timestamp;
};

} // namespace duzeva::game
