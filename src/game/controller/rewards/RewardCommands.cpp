/*
 * Carries out the game's side of the timed and the daily reward: a grant goes into the local
 * models at once, and a queued task then reports it to the server. The timed reward lives in
 * TimedRewardModel, which TimedRewardCommand checks before it opens the popup and which
 * TimedRewardCollectCommand empties after granting and sharing. The daily reward is held by no
 * model here, as its kind, id and amount come with the event.
 */
#include "game/controller/rewards/RewardCommands.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "game/controller/social/GetWallpostDataMessage.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/PopupId.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/rewards/RewardEvents.h"
#include "game/model/rewards/TimedRewardModel.h"
#include "game/model/social/ISocialService.h"
#include "game/model/social/ShareData.h"
#include "game/model/station/IStationModel.h"
#include "game/model/storage/IStorageModel.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

std::string TimedRewardAddToStorageTask::module() const {
    return ModuleName::TIMED_REWARD;
}

void TimedRewardCollectCommand::describe(ClassBuilder<TimedRewardCollectCommand>& c) {
    c.inject(&TimedRewardCollectCommand::event)
        .inject(&TimedRewardCollectCommand::timedRewardModel)
        .inject(&TimedRewardCollectCommand::storageModel)
        .inject(&TimedRewardCollectCommand::connectionService)
        .inject(&TimedRewardCollectCommand::socialService);
}

void TimedRewardCollectCommand::execute() {
    // A second collect after the reset finds nothing to grant or to share.
    if (!timedRewardModel->hasTimedReward() || !timedRewardModel->getReward()) {
        return;
    }
    // A reward already marked as collected skips both the grant and the task, but its story can
    // still be shared and the model is still reset below.
    if (!timedRewardModel->isRewardCollected()) {
        const TimedReward& reward = *timedRewardModel->getReward();
        // An item that this content does not know cannot be stored here; the server still grants it.
        if (StaticContext::getDefinitions()->getDefinition(reward.objectType, reward.objectId)) {
            // Everything that the timed reward grants counts as bought for gems.
            storageModel->addItem(ObjectType::PLAYER, reward.objectType, reward.objectId, reward.amount, reward.amount);
        } else {
            core::Logger::getLogger(getClass())
                ->warn("The timed reward {0} {1} is not known here", {reward.objectType, reward.objectId});
        }
        // The task has no parameters and so names no item. It is queued for an unknown item too,
        // because the server's grant does not depend on this content.
        connectionService->addTask(make<TimedRewardAddToStorageTask>());
    }
    if (event->publishStory) {
        publishStory();
    }
    // The reset comes last because publishStory still reads the reward's id, the story and the
    // time from the model.
    timedRewardModel->resetTimedReward();
}

// Relies on the check in execute that a reward is held, as its id is read below without another
// test.
void TimedRewardCollectCommand::publishStory() {
    const Value& wallpost = timedRewardModel->getWallpostData();
    // Without the server's story there is nothing to post.
    if (!wallpost.isMap()) {
        return;
    }
    const auto shareData = make<ShareData>(GetWallpostDataMessage::TIMED_REWARD,
                                           Value::map({{"id", timedRewardModel->getReward()->objectId}}));
    const auto story = make<ShareStoryData>(wallpost);
    // The model's time is divided by 1000 before it is shared, so 90000 goes out as 90.
    socialService->share(shareData, story, timedRewardModel->getAvailableTime() / 1000);
}

void TimedRewardCommand::describe(ClassBuilder<TimedRewardCommand>& c) {
    c.inject(&TimedRewardCommand::guiService)
        .inject(&TimedRewardCommand::timedRewardModel)
        .inject(&TimedRewardCommand::stationModel);
}

void TimedRewardCommand::execute() {
    // Returning here leaves the reward in the model, so it can still be shown later.
    if (!timedRewardModel->hasTimedReward() || stationModel->currentStationUid().empty()) {
        return;
    }
    guiService->showPopupWindow(PopupId::TIMED_REWARD);
}

std::string DailyRewardUpdateTask::module() const {
    return ModuleName::DAILY_REWARD;
}

void DailyRewardShowedCommand::describe(ClassBuilder<DailyRewardShowedCommand>& c) {
    c.inject(&DailyRewardShowedCommand::event)
        .inject(&DailyRewardShowedCommand::connectionService)
        .inject(&DailyRewardShowedCommand::materialsModel)
        .inject(&DailyRewardShowedCommand::playerModel);
}

void DailyRewardShowedCommand::execute() {
    const std::string& kind = event->objectTypeId;
    // Only a material needs objectDefinitionId to say which one it is; whistles and experience are
    // plain amounts, and the id is ignored for them.
    if (kind == ObjectType::MATERIAL) {
        materialsModel->addMaterial(ObjectType::PLAYER, event->objectDefinitionId, event->amount);
    } else if (kind == ObjectType::WHISTLE) {
        playerModel->incrementWhistles(event->amount);
    } else if (kind == ObjectType::XP) {
        playerModel->incrementExperience(event->amount);
    } else {
        // An unknown kind returns before the task is queued, so the server is not told of a reward
        // that was not granted here. The timed reward differs, as it reports unknown items too.
        core::Logger::getLogger(getClass())->warn("unknown event.objectTypeId: {0}", {kind});
        return;
    }
    connectionService->addTask(make<DailyRewardUpdateTask>());
}

void registerRewards(core::IApplicationContext& context) {
    context.mapCommand<TimedRewardEvent, TimedRewardCommand>(TimedRewardEvent::ITEM_AVAILABLE);
    context.mapCommand<TimedRewardCollectEvent, TimedRewardCollectCommand>(TimedRewardCollectEvent::COLLECT);
    // The daily reward is granted by the showing itself, while the timed one has separate events
    // for becoming available and for being collected.
    context.mapCommand<DailyRewardEvent, DailyRewardShowedCommand>(DailyRewardEvent::SHOWED);
}

} // namespace duzeva::game
