#pragma once

#include "core/context/AsyncCommand.h"
#include "core/context/ICommand.h"
#include "core/tasks/ITask.h"

namespace duzeva::game {

class GameSettingsService;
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

/// Maps the request for fresh video counters.
void registerVideoRewards(core::IApplicationContext& context);
/// Routes the server's video counters.
void registerVideoRewardResults(ResultRoutes& routes);

} // namespace duzeva::game
