/*
 * Runs the mini-game's round trip with the server: ask for the data, store the answer, pay out the
 * reward, ask again. A REQUEST_DATA event queues the "get_data" task, whose answer is parsed into
 * MiniGameResponseResult and stored in the model by ResponseMiniGameDataCommand. A CLAIM_REWARD
 * event is served from that stored data without waiting for the server, and a successful claim
 * ends by raising REQUEST_DATA itself. The model links the two halves, so a claim can pay only
 * what an earlier answer left there.
 */
#include "game/controller/minigame/MiniGameCommands.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/util/ReflectUtil.h"
#include "game/controller/results/ResultRoutes.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/MaterialDefinition.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/minigame/IMiniGameModel.h"
#include "game/model/minigame/MiniGameClaimControllerDTO.h"
#include "game/model/minigame/MiniGameEvent.h"
#include "game/model/video/VideoRewardType.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

std::string MiniGameDataRequestTask::module() const {
    return ModuleName::MINIGAME;
}

std::string MiniGameResetByVideoAdTask::module() const {
    return ModuleName::MINIGAME;
}

Value MiniGameResetByVideoAdTask::params() const {
    return Value::map({{"video_reward", VideoRewardType::MINIGAME_RESET}});
}

std::string MiniGameCollectReward::module() const {
    return ModuleName::MINIGAME;
}

void MiniGameDataRequestCommand::describe(ClassBuilder<MiniGameDataRequestCommand>& c) {
    c.path("duzeva.game.controller.minigame.MiniGameDataRequestCommand")
        .inject(&MiniGameDataRequestCommand::connectionService)
        .inject(&MiniGameDataRequestCommand::event);
}

void MiniGameDataRequestCommand::execute() {
    // The reset leaves with the request for the data, and ahead of it, so the answer holds the reset data.
    if (event->resetForVideAd) {
        connectionService->addTask(make<MiniGameResetByVideoAdTask>());
    }
    connectionService->addTask(make<MiniGameDataRequestTask>(), true);
}

void MiniGameClaimRewardCommand::describe(ClassBuilder<MiniGameClaimRewardCommand>& c) {
    c.path("duzeva.game.controller.minigame.MiniGameClaimRewardCommand")
        .inject(&MiniGameClaimRewardCommand::context)
        .inject(&MiniGameClaimRewardCommand::connectionService)
        .inject(&MiniGameClaimRewardCommand::guiService)
        .inject(&MiniGameClaimRewardCommand::miniGameModel)
        .inject(&MiniGameClaimRewardCommand::materialsModel);
}

void MiniGameClaimRewardCommand::execute() {
    // The local Ref keeps the data alive to the end of the method, so the reward and its amount
    // stay readable whatever the model does with its own.
    const Ref<MiniGameData> data = miniGameModel->miniGameData();
    // A claim with nothing stored grants nothing and sends nothing.
    if (!data) {
        return;
    }
    const Ref<Definition>& reward = data->reward();
    // Only a material can be granted here. Another type, or no definition at all, is logged and
    // left: no task is sent and the stored data stays as it is.
    if (!reward || reward->objectTypeId() != ObjectType::MATERIAL) {
        core::Logger::getLogger(getClass())
            ->warn("Unknown reward type {0}", {reward ? reward->toString() : std::string("null")});
        return;
    }
    // The amount is the server's: an answer with a reward_amount of 5 adds 5 of the material here
    // and shows 5 in the dialog.
    materialsModel->addMaterial(ObjectType::PLAYER, reward->id(), data->rewardAmount());
    guiService->showNewDialog(DialogId::MINI_GAME_RESULT,
                              make<MiniGameClaimControllerDTO>(reward, data->rewardAmount()));
    connectionService->addTask(make<MiniGameCollectReward>(), true);
    // Cleared before the next request goes out, so that the clearing cannot hit the data which
    // that request brings.
    miniGameModel->clearData();
    context->dispatch(make<MiniGameEvent>(MiniGameEvent::REQUEST_DATA));
}

MiniGameResponseResult::MiniGameResponseResult(bool success, Value data, Value errorData)
    : ResponseData(success, std::move(data), std::move(errorData)) {
    // The parameter of the same name hides the accessor and has already been moved into the base
    // class, so the fields must be read through this->data().
    day = core::ReflectUtil::getIntField(this->data(), "day");
    level = core::ReflectUtil::getIntField(this->data(), "level");
    reward_amount = core::ReflectUtil::getIntField(this->data(), "reward_amount");
    reward_def_id = core::ReflectUtil::getTextField(this->data(), "reward_def_id");
    run_time = core::ReflectUtil::getIntField(this->data(), "run_time");
}

namespace {

/// Replaces the daily mini-game's data with the server's.
class ResponseMiniGameDataCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ResponseMiniGameDataCommand>& c) {
        c.path("duzeva.game.controller.response.minigame.ResponseMiniGameDataCommand")
            .inject(&ResponseMiniGameDataCommand::_response)
            .inject(&ResponseMiniGameDataCommand::_miniGameModel)
            .inject(&ResponseMiniGameDataCommand::_definitionsDatabase);
    }

    void execute() override {
        // The answer names its reward by id only. It is resolved here, so that the claim works
        // with a definition, which it checks for null.
        const Ref<Definition> reward =
            as<MaterialDefinition>(_definitionsDatabase->getDefinition(ObjectType::MATERIAL, _response->reward_def_id));
        // Four integers stand side by side, level before day, while the response declares day
        // first. A swapped pair would still compile.
        _miniGameModel->updateData(make<MiniGameData>(_response->level, _response->day, _response->run_time,
                                                      _response->reward_amount, reward));
    }

private:
    Ref<MiniGameResponseResult> _response;
    Ref<IMiniGameModel> _miniGameModel;
    Ref<IDefinitionsDatabase> _definitionsDatabase;
};

} // namespace

void registerMiniGame(core::IApplicationContext& context) {
    context.mapCommand<MiniGameEvent, MiniGameDataRequestCommand>(MiniGameEvent::REQUEST_DATA);
    context.mapCommand<MiniGameEvent, MiniGameClaimRewardCommand>(MiniGameEvent::CLAIM_REWARD);
}

void registerMiniGameResults(ResultRoutes& routes) {
    // The action must stay equal to MiniGameDataRequestTask::action(), and the second type is the
    // one that the command's _response field expects.
    routes.add<ResponseMiniGameDataCommand, MiniGameResponseResult>(ModuleName::MINIGAME, "get_data");
}

} // namespace duzeva::game
