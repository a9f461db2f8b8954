#pragma once

#include "runtime/ClassBuilder.h"
#include "runtime/Object.h"
#include "runtime/Value.h"

#include <string>

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

/// The item of a timed reward.
class TimedReward final : public virtual Object {
public:
    /// From {"object_def_type", "object_def_id", "amount"}.
    static Ref<TimedReward> parseFromJSON(const Value& json);

    std::string objectType;
    std::string objectId;
    int amount = 0;
};

/// The one timed reward that the server may hold for the player: an item to collect from a set time on.
class TimedRewardModel final : public virtual Object {
public:
    static void describe(ClassBuilder<TimedRewardModel>& c);

    /// Replaces the reward with the server's; data without "available_time" changes nothing.
    void initWith(const Value& data);
    bool hasTimedReward() const { return _hasTimedReward; }
    void resetTimedReward();
    bool isRewardCollected() const { return _rewardCollected; }
    const Ref<TimedReward>& getReward() const { return _reward; }
    /// In milliseconds of server time.
    double getAvailableTime() const { return _availableTime; }
    /// The story to share, as the server sent it; null when none.
    const Value& getWallpostData() const { return _wallpostData; }

private:
    Ref<core::IApplicationContext> _context;
    bool _hasTimedReward = false;
    double _availableTime = 0;
    bool _rewardCollected = false;
    Ref<TimedReward> _reward;
    Value _wallpostData;
};

} // namespace duzeva::game
