#pragma once

#include "core/context/DispatcherEvent.h"

namespace duzeva::game {

class AchievementDefinition;

/// There is news among the achievements, or the player claimed a reward.
class AchievementsModelEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* NEW_ACHIEVEMENTS_COUNT_CHANGED =
        "AchievementsModelEvent.NEW_ACHIEVEMENTS_COUNT_CHANGED";
    static constexpr const char* ACHIEVEMENT_LEVEL_REWARD_CLAIMED =
        "AchievementsModelEvent.ACHIEVEMENT_LEVEL_REWARD_CLAIMED";

    using DispatcherEvent::DispatcherEvent;

    /// The level whose reward was claimed.
    Ref<AchievementDefinition> achievementLevel;
};

} // namespace duzeva::game
