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

    /// The entry of a day slot, from 0: {"id", "objectTypeId", "materialId", "amount"}. Null outside the list.
    Value getReward(int index) const;
    /// The entry's fields; empty and 0 for a slot outside the list.
    std::string getRewardId(int index) const;
    int getRewardAmount(int index) const;
    std::string getRewardMaterialId(int index) const;

    // Today's reward: "material", "whistle" or "xp"; its id; and how much.
    std::string objectTypeId() const;
    std::string objectDefinitionId() const { return getRewardId(rewardIndex); }
    int amount() const { return getRewardAmount(rewardIndex); }

    void setTimestamp(std::string value) { timestamp = std::move(value); }

    /// Today's place in the run, from 0.
    int rewardIndex;
    /// One for each day, as the server sent it.
    std::vector<Value> rewards;
    /// In seconds of server time.
    std::string timestamp;
};

} // namespace duzeva::game
