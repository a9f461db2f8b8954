/*
 * Takes the timed reward from server data, announces it while it is uncollected, and can clear it
 * again. `initWith` fills all the fields before it dispatches, so listeners can read the model at
 * once.
 */
#include "game/model/rewards/TimedRewardModel.h"

#include "core/context/IApplicationContext.h"
#include "core/util/ReflectUtil.h"
#include "game/model/rewards/RewardEvents.h"

namespace duzeva::game {

Ref<TimedReward> TimedReward::parseFromJSON(const Value& json) {
    const auto reward = make<TimedReward>();
    reward->objectType = core::ReflectUtil::getTextField(json, "object_def_type");
    reward->objectId = core::ReflectUtil::getTextField(json, "object_def_id");
    reward->amount = core::ReflectUtil::getIntField(json, "amount");
    return reward;
}

void TimedRewardModel::describe(ClassBuilder<TimedRewardModel>& c) {
    c.path("duzeva.game.view.popup.blazer.TimedRewardModel").inject(&TimedRewardModel::_context);
}

void TimedRewardModel::initWith(const Value& data) {
    // Leaves an earlier reward in place; only `resetTimedReward` clears it.
    if (data.isNull() || !core::ReflectUtil::hasField(data, "available_time")) {
        return;
    }
    _hasTimedReward = true;
    // Seconds become milliseconds: 1500 is stored as 1,500,000.
    _availableTime = core::ReflectUtil::getFloatField(data, "available_time") * 1000;
    _rewardCollected = core::ReflectUtil::getBoolField(data, "reward_collected");
    _reward = TimedReward::parseFromJSON(core::ReflectUtil::getObjectField(data, "reward"));
    _wallpostData = core::ReflectUtil::getObjectField(data, "wallpost_data");
    // Depends on the collected flag alone; the available time is not compared with the clock here.
    if (!_rewardCollected) {
        _context->dispatch(make<TimedRewardEvent>(TimedRewardEvent::ITEM_AVAILABLE));
    }
}

// Returns each field to its initial value without an event. `getReward` gives null from here until
// the next `initWith` that brings a reward.
void TimedRewardModel::resetTimedReward() {
    _hasTimedReward = false;
    _availableTime = 0;
    _rewardCollected = false;
    _reward = nullptr;
    _wallpostData = Value();
}

} // namespace duzeva::game
