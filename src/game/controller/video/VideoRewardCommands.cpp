#include "game/controller/video/VideoRewardCommands.h"

#include "game/controller/results/ResponseData.h"
#include "game/controller/results/ResultRoutes.h"
#include "game/core/ModuleName.h"
#include "game/core/auth/IUserInfo.h"
#include "game/core/connection/IConnectionService.h"
#include "game/model/native/IVideoRewardsInterface.h"
#include "game/model/settings/GameSettingsService.h"
#include "game/model/video/IVideoRewardService.h"
#include "game/model/video/VideoRewardEvents.h"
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

void InitializeVideoRewardsInterfaceCommand::execute() {
    const bool soundsEnabled = gameSettings->fxVolume() + gameSettings->musicVolume() > SOUND_THRESHOLD;
    videoRewardsInterface->initialize(bound(this, &InitializeVideoRewardsInterfaceCommand::asyncInit),
                                      userInfo->playerId(), PRELOAD_ADS, soundsEnabled);
}

void InitializeVideoRewardsInterfaceCommand::asyncInit(bool initialized) {
    dispatchComplete(initialized);
}

void registerVideoRewards(core::IApplicationContext& context) {
    context.mapCommand<GetVideoRewardStatusEvent, GetVideoRewardStatusCommand>(GetVideoRewardStatusEvent::STATUS);
}

void registerVideoRewardResults(ResultRoutes& routes) {
    routes.add<VideoRewardGetStatusResponseCommand>(ModuleName::VIDEO_REWARD, "get_status");
}

} // namespace duzeva::game
