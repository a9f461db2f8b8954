/*
 * Turns the event of a claimed achievement level into rewards for the player and one queued server
 * task. registerAchievements binds the event to the command, which receives it by injection
 * together with the models. The command adds the level's experience, lets the reward's object type
 * choose the model that takes the reward, and queues the task last. The task names the claim by
 * group and level and carries no amounts.
 */
#include "game/controller/achievements/AchievementCommands.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/core/connection/IConnectionService.h"
#include "game/definitions/AchievementDefinition.h"
#include "game/model/achievements/AchievementsModelEvent.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/storage/IStorageModel.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Json.h"

namespace duzeva::game {

std::string ClaimAchievementLevelRewardTask::module() const {
    return ModuleName::ACHIEVEMENT;
}

Value ClaimAchievementLevelRewardTask::params() const {
    return Value::map({{"group_id", groupId}, {"level", level}});
}

void ClaimAchievementLevelRewardCommand::describe(ClassBuilder<ClaimAchievementLevelRewardCommand>& c) {
    c.path("duzeva.game.controller.response.achievements.ClaimAchievementLevelRewardCommand")
        .inject(&ClaimAchievementLevelRewardCommand::event)
        .inject(&ClaimAchievementLevelRewardCommand::storageModel)
        .inject(&ClaimAchievementLevelRewardCommand::materialsModel)
        .inject(&ClaimAchievementLevelRewardCommand::playerModel)
        .inject(&ClaimAchievementLevelRewardCommand::connectionService);
}

void ClaimAchievementLevelRewardCommand::execute() {
    const auto level = event->achievementLevel;
    // An event that carries no level ends the command here, before anything is granted or queued.
    if (!level) {
        return;
    }
    playerModel->incrementExperience(level->finishedXp());
    const std::string& type = level->rewardDefinitionObjectType();
    const std::string& id = level->rewardDefinitionObjectId();
    // These five types are kept as items in the player's storage; materials and whistles are plain
    // amounts in other models.
    if (type == ObjectType::BUILDING || type == ObjectType::DECORATION || type == ObjectType::FLAG ||
        type == ObjectType::LOCOMOTIVE || type == ObjectType::WAGON) {
        storageModel->addItem(ObjectType::PLAYER, type, id, level->rewardAmount());
    } else if (type == ObjectType::MATERIAL) {
        materialsModel->addMaterial(ObjectType::PLAYER, id, level->rewardAmount());
    } else if (type == ObjectType::WHISTLE) {
        playerModel->incrementWhistles(level->rewardAmount());
    } else {
        // An unknown type is logged and does not end the command: the experience above stays
        // granted and the claim is still queued.
        core::Logger::getLogger(getClass())->warn("Unknown reward object type! type:{0} id:{1}", {type, id});
    }
    // The task copies the group and level out of the event, so it does not depend on the event
    // later.
    connectionService->addTask(
        make<ClaimAchievementLevelRewardTask>(level->achievementGroupId(), level->achievementLevel()));
}

void registerAchievements(core::IApplicationContext& context) {
    context.mapCommand<AchievementsModelEvent, ClaimAchievementLevelRewardCommand>(
        AchievementsModelEvent::ACHIEVEMENT_LEVEL_REWARD_CLAIMED);
}

} // namespace duzeva::game
