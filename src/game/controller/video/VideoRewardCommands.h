#pragma once

#include "core/context/AsyncCommand.h"
#include "core/context/ICommand.h"
#include "core/tasks/ITask.h"

namespace duzeva::game {

class ActionResponder;
class GameSettingsService;
class IGUIService;
class IMaterialsCollection;
class ITrainsModel;
class ShowBillsTrainVideoRewardDialogEvent;
class VideoRewardDebugEvent;
class GetVideoRewardStatusEvent;
class IConnectionService;
class IUserInfo;
class IVideoRewardService;
class IVideoRewardsInterface;
class ResponseData;
class ResultRoutes;

/// Asks the server for the video counters.
class GetVideoRewardStatusTask final : public core::ITask {
public:
    std::string module() const override;
    std::string action() const override { return "get_status"; }
    Value params() const override { return {}; }
};

class GetVideoRewardStatusCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<GetVideoRewardStatusCommand>& c);

    void execute() override;

    Ref<GetVideoRewardStatusEvent> event;
    Ref<IConnectionService> connectionService;
};

/// Hands the server's video counters to the video service.
class VideoRewardGetStatusResponseCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<VideoRewardGetStatusResponseCommand>& c);

    void execute() override;

    Ref<ResponseData> response;
    Ref<IVideoRewardService> videoRewardService;
};

/// Starts the ad service for this player, with sound when the game's sound is loud enough to be heard.
class InitializeVideoRewardsInterfaceCommand final : public core::AsyncCommand {
public:
    /// The summed effect and music volumes above which ads play sound.
    static constexpr double SOUND_THRESHOLD = 0.2;

    static void describe(ClassBuilder<InitializeVideoRewardsInterfaceCommand>& c);

    void execute() override;
    void asyncInit(bool initialized);

    Ref<IVideoRewardsInterface> videoRewardsInterface;
    Ref<IUserInfo> userInfo;
    Ref<GameSettingsService> gameSettings;

private:
    const bool PRELOAD_ADS = true;
};

/// Offers a video's gem bonus before Mr Zize's full train is unloaded, and hands the train back to the ordinary
/// click-out with the bonus in its load when the video paid.
class ShowBillsTrainVideoRewardDialogCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ShowBillsTrainVideoRewardDialogCommand>& c);

    void execute() override;

    Ref<ShowBillsTrainVideoRewardDialogEvent> event;
    Ref<IGUIService> guiService;
    Ref<core::IApplicationContext> context;
    Ref<ITrainsModel> trainsModel;
    Ref<IVideoRewardService> videoRewardService;

private:
    void onDialogResponse(ActionResponder* responder, const std::string& action);

    /// Fixed when the dialog opens.
    Ref<IMaterialsCollection> _videoRewardBonus;
};

/// Lets a developer settle a rewarded video by hand in the video debug dialog. Whatever closes the dialog ends the
/// video, so no feature waits for it forever.
class VideoRewardDebugCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<VideoRewardDebugCommand>& c);

    void execute() override;

    Ref<VideoRewardDebugEvent> event;
    Ref<IGUIService> guiService;

private:
    void onDialogResponse(ActionResponder* responder, const std::string& action);
};

/// Maps the request for fresh video counters, Mr Zize's video bonus and the video debug dialog.
void registerVideoRewards(core::IApplicationContext& context);
/// Routes the server's video counters.
void registerVideoRewardResults(ResultRoutes& routes);

} // namespace duzeva::game
