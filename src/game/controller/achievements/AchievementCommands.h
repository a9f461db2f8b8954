#pragma once

#include "core/context/ICommand.h"
#include "core/tasks/ITask.h"
#include "runtime/ClassBuilder.h"

#include <string>

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class AchievementsModelEvent;
class IConnectionService;
class IMaterialsModel;
class IPlayerModel;
class IStorageModel;

/// Tells the server that the player claimed one level of an achievement group.
class ClaimAchievementLevelRewardTask final : public core::ITask {
public:
    ClaimAchievementLevelRewardTask(std::string groupId, int level) : groupId(std::move(groupId)), level(level) {}

    std::string module() const override;
    std::string action() const override { return "claim_reward"; }
    /// "group_id" and "level".
    Value params() const override;

    const std::string groupId;
    const int level;
};

/// Grants the experience and the reward of the level that the player just claimed, at once, and queues the claim
/// for the server. Nothing waits for the server's answer.
class ClaimAchievementLevelRewardCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ClaimAchievementLevelRewardCommand>& c);

    void execute() override;

private:
    Ref<AchievementsModelEvent> event;
    Ref<IStorageModel> storageModel;
    Ref<IMaterialsModel> materialsModel;
    Ref<IPlayerModel> playerModel;
    Ref<IConnectionService> connectionService;
};

/// Grants a claimed achievement level's reward.
void registerAchievements(core::IApplicationContext& context);

} // namespace duzeva::game
