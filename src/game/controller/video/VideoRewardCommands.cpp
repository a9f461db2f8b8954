/*
 * Connects rewarded videos with the server, the ad interface and the dialogs. Video counters are
 * requested by a task, and the answer comes back through a result route to a separate command that
 * updates the video service. The bonus dialog and the debug dialog both follow a two-step pattern:
 * execute() opens the dialog, and a handler that runs at most once acts on the player's choice.
 * That handler still uses the command's event, so state must hold across the time the dialog is
 * open.
 */
#include "game/controller/video/VideoRewardCommands.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "game/controller/results/ResponseData.h"
#include "game/controller/results/ResultRoutes.h"
#include "game/core/ModuleName.h"
#include "game/core/auth/IUserInfo.h"
#include "game/core/connection/IConnectionService.h"
#include "game/definitions/IMaterialsCollection.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/native/IVideoRewardsInterface.h"
#include "game/model/settings/GameSettingsService.h"
#include "game/model/station/StationEvents.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/train/TrainModel.h"
#include "game/model/video/IVideoRewardResponder.h"
#include "game/model/video/IVideoRewardService.h"
#include "game/model/video/VideoRewardEvents.h"
#include "game/model/video/VideoRewardType.h"
#include "game/model/video/VideoRewardViewData.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

std::string GetVideoRewardStatusTask::module() const {
    return ModuleName::VIDEO_REWARD;
}

void GetVideoRewardStatusCommand::describe(ClassBuilder<GetVideoRewardStatusCommand>& c) {
    c.inject(&GetVideoRewardStatusCommand::event).inject(&GetVideoRewardStatusCommand::connectionService);
}

void GetVideoRewardStatusCommand::execute() {
    connectionService->addTask(make<GetVideoRewardStatusTask>());
}

void VideoRewardGetStatusResponseCommand::describe(ClassBuilder<VideoRewardGetStatusResponseCommand>& c) {
    c.inject(&VideoRewardGetStatusResponseCommand::response)
        .inject(&VideoRewardGetStatusResponseCommand::videoRewardService);
}

// A null payload is skipped, which leaves the counters already held by the service as they are.
void VideoRewardGetStatusResponseCommand::execute() {
    // The counters count even when the result says it failed.
    if (!response->data().isNull()) {
        videoRewardService->updateModels(response->data());
    }
}

void InitializeVideoRewardsInterfaceCommand::describe(ClassBuilder<InitializeVideoRewardsInterfaceCommand>& c) {
    c.base<AsyncCommand>()
        .inject(&InitializeVideoRewardsInterfaceCommand::videoRewardsInterface)
        .inject(&InitializeVideoRewardsInterfaceCommand::userInfo)
        .inject(&InitializeVideoRewardsInterfaceCommand::gameSettings);
}

// Finishes without completing the command. Completion comes from asyncInit(), which the interface
// calls back with the outcome, so whatever waits for this command waits for that call.
void InitializeVideoRewardsInterfaceCommand::execute() {
    // The two volumes are added, so one of them alone can turn ad sound on: effects at 0.3 with
    // music at 0 passes the threshold of 0.2, while 0.1 and 0.05 do not.
    const bool soundsEnabled = gameSettings->fxVolume() + gameSettings->musicVolume() > SOUND_THRESHOLD;
    videoRewardsInterface->initialize(bound(this, &InitializeVideoRewardsInterfaceCommand::asyncInit),
                                      userInfo->playerId(), PRELOAD_ADS, soundsEnabled);
}

void InitializeVideoRewardsInterfaceCommand::asyncInit(bool initialized) {
    dispatchComplete(initialized);
}

void ShowBillsTrainVideoRewardDialogCommand::describe(ClassBuilder<ShowBillsTrainVideoRewardDialogCommand>& c) {
    using Self = ShowBillsTrainVideoRewardDialogCommand;
    c.inject(&Self::event)
        .inject(&Self::guiService)
        .inject(&Self::context)
        .inject(&Self::trainsModel)
        .inject(&Self::videoRewardService);
}

void ShowBillsTrainVideoRewardDialogCommand::execute() {
    // The same bonus object is shown in the dialog and later added to the train, so the player
    // gets what was offered even if the service's reward changes to another one meanwhile.
    _videoRewardBonus = videoRewardService->getMaterialRewardFor(VideoRewardType::BILLS_TRAIN_REWARD);
    const Ref<TrainModel> train = trainsModel->getTrain(event->trainUid);
    if (!train) {
        core::Logger::getLogger(getClass())->warn("Mr Zize's train {0} has gone; no dialog", {event->trainUid});
        return;
    }
    const Ref<ActionResponder> responder = guiService->showNewDialog(
        DialogId::BILLS_TRAIN_VIDEO_REWARD_DIALOG,
        make<BillsTrainVideoRewardDialogData>(train, train->calculateRealProfit(), _videoRewardBonus));
    if (responder) {
        responder->onAction().addOnce(bound(this, &ShowBillsTrainVideoRewardDialogCommand::onDialogResponse));
    }
}

// There are two ways to collect, with the video bonus or plainly with OK. Any other action leaves
// the train loaded and dispatches nothing.
void ShowBillsTrainVideoRewardDialogCommand::onDialogResponse(ActionResponder*, const std::string& action) {
    const bool withVideo = action == BillsTrainVideoRewardActions::ACTION_FINISH_WITH_VIDEO_REWARD;
    if (!withVideo && action != ActionResponder::ACTION_OK) {
        return;
    }
    // Looked up again by uid because the train may have left the model while the dialog was open.
    const Ref<TrainModel> train = trainsModel->getTrain(event->trainUid);
    if (!train) {
        core::Logger::getLogger(getClass())
            ->warn("Mr Zize's train {0} has gone; nothing to collect", {event->trainUid});
        return;
    }
    // The bonus must be in the load before the click is dispatched, since the click is what
    // unloads the train. Added later, it would miss this collection.
    if (withVideo) {
        train->addVideoRewardBonus(_videoRewardBonus);
    }
    context->dispatch(make<StationTrainEvent>(StationTrainEvent::TRAIN_CLICKED, event->trainUid));
}

void VideoRewardDebugCommand::describe(ClassBuilder<VideoRewardDebugCommand>& c) {
    c.inject(&VideoRewardDebugCommand::event).inject(&VideoRewardDebugCommand::guiService);
}

// If no dialog could be opened, the video is completed at once without success, because no button
// press would ever settle it.
void VideoRewardDebugCommand::execute() {
    const Ref<ActionResponder> responder = guiService->showNewDialog(
        DialogId::VIDEO_REWARD_DEBUG_DIALOG, make<VideoRewardDebugDialogData>(event->responder));
    if (responder) {
        responder->onAction().addOnce(bound(this, &VideoRewardDebugCommand::onDialogResponse));
    } else {
        event->responder->dispatchCompleted();
    }
}

// Every path settles the responder exactly once: with an error, with success, or plainly completed
// for any other action.
void VideoRewardDebugCommand::onDialogResponse(ActionResponder*, const std::string& action) {
    const Ref<IVideoRewardResponder>& video = event->responder;
    if (action == VideoRewardDebugActions::ACTION_ERROR) {
        video->dispatchCompletedWithError("404", "Video not found.");
    } else if (action == VideoRewardDebugActions::ACTION_SUCCESS) {
        // Success is recorded before completion is announced, so listeners that check it during
        // the dispatch see the rewarded state.
        video->setSuccess(true);
        video->dispatchDebugCompleted();
    } else {
        // "FAILED", and the back key's "close": the video ends unrewarded, so that whoever waits for it hears.
        video->dispatchCompleted();
    }
}

void registerVideoRewards(core::IApplicationContext& context) {
    context.mapCommand<GetVideoRewardStatusEvent, GetVideoRewardStatusCommand>(GetVideoRewardStatusEvent::STATUS);
    context.mapCommand<ShowBillsTrainVideoRewardDialogEvent, ShowBillsTrainVideoRewardDialogCommand>(
        ShowBillsTrainVideoRewardDialogEvent::SHOW);
    context.mapCommand<VideoRewardDebugEvent, VideoRewardDebugCommand>(VideoRewardDebugEvent::OPEN);
}

// The module and action must equal those that GetVideoRewardStatusTask reports, or the server's
// answer to it would not reach the response command.
void registerVideoRewardResults(ResultRoutes& routes) {
    routes.add<VideoRewardGetStatusResponseCommand>(ModuleName::VIDEO_REWARD, "get_status");
}

} // namespace duzeva::game
