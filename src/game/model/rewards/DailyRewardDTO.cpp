/*
 * Reads single fields out of the raw reward entries. The accessors go through `getReward`, so its
 * range check covers them all, and a null entry turns into an empty text or 0.
 */
#include "game/model/rewards/DailyRewardDTO.h"

#include "core/util/ReflectUtil.h"

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

// A shorter list than the six slots, or a day past its end, shows empty slots rather than failing.
Value DailyRewardDTO::getReward(int index) const {
    // With four rewards, indexes 0 to 3 pass and 4 gives null. The size is cast to int so that a
    // negative index is compared as signed.
    if (index < 0 || index >= static_cast<int>(rewards.size())) {
        return {};
    }
    return rewards[static_cast<std::size_t>(index)];
}

std::string DailyRewardDTO::getRewardId(int index) const {
    const Value reward = getReward(index);
    return reward.isNull() ? std::string() : ReflectUtil::getTextField(reward, "id", false);
}

int DailyRewardDTO::getRewardAmount(int index) const {
    const Value reward = getReward(index);
    return reward.isNull() ? 0 : ReflectUtil::getIntField(reward, "amount", false);
}

std::string DailyRewardDTO::getRewardMaterialId(int index) const {
    const Value reward = getReward(index);
    return reward.isNull() ? std::string() : ReflectUtil::getTextField(reward, "materialId", false);
}

std::string DailyRewardDTO::objectTypeId() const {
    // Uses today's index, which may itself lie outside the list; the result is then empty.
    const Value reward = getReward(rewardIndex);
    return reward.isNull() ? std::string() : ReflectUtil::getTextField(reward, "objectTypeId", false);
}

} // namespace duzeva::game
