#pragma once

#include "core/context/ICommand.h"
#include "core/tasks/ITask.h"
#include "game/controller/results/ResponseData.h"

#include <string>

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class IConnectionService;
class IGUIService;
class IMaterialsModel;
class IMiniGameModel;
class MiniGameEvent;
class ResultRoutes;

/// Asks the server for the daily mini-game.
class MiniGameDataRequestTask final : public core::ITask {
public:
    std::string module() const override;
    std::string action() const override { return "get_data"; }
    Value params() const override { return {}; }
};

/// Has the server reset the mini-game's wait for a watched video.
class MiniGameResetByVideoAdTask final : public core::ITask {
public:
    std::string module() const override;
    std::string action() const override { return "reset_by_video_ad"; }
    Value params() const override;
};

/// Claims the mini-game's reward.
class MiniGameCollectReward final : public core::ITask {
public:
    std::string module() const override;
    std::string action() const override { return "claim_reward"; }
    Value params() const override { return {}; }
};

/// Asks for the mini-game's data, after a reset by video when the event says so.
class MiniGameDataRequestCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<MiniGameDataRequestCommand>& c);

    void execute() override;

    Ref<IConnectionService> connectionService;
    Ref<MiniGameEvent> event;
};

/// Grants the reward that the model holds at once, shows it, and tells the server.
class MiniGameClaimRewardCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<MiniGameClaimRewardCommand>& c);

    void execute() override;

    Ref<core::IApplicationContext> context;
    Ref<IConnectionService> connectionService;
    Ref<IGUIService> guiService;
    Ref<IMiniGameModel> miniGameModel;
    Ref<IMaterialsModel> materialsModel;
};

/// The server's "get_data" answer.
class MiniGameResponseResult final : public ResponseData {
public:
    MiniGameResponseResult(bool success, Value data, Value errorData);

    int day = 0;
    int level = 0;
    int reward_amount = 0;
    std::string reward_def_id;
    /// In seconds of server time.
    int run_time = 0;
};

void registerMiniGame(core::IApplicationContext& context);
void registerMiniGameResults(ResultRoutes& routes);

} // namespace duzeva::game
