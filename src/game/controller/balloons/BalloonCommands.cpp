/*
 * Handles the player's tap on a balloon and the supply of new balloons from the server. A tap
 * looks the balloon up in the model, queues a task for the server, marks the balloon as clicked,
 * grants its reward and announces the profit for a tooltip. Separately, the model's call for a
 * batch becomes a task, and the result with the same module and action name is fed back into the
 * model. The two paths meet in BalloonsModel, which holds the balloons for both.
 */
#include "game/controller/balloons/BalloonCommands.h"

#include "core/context/IApplicationContext.h"
#include "core/tasks/ITask.h"
#include "game/controller/results/ResponseData.h"
#include "game/controller/results/ResultRoutes.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/core/connection/IConnectionService.h"
#include "game/definitions/MaterialsCollection.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/station/BalloonVO.h"
#include "game/model/station/BalloonsModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {
namespace {

class ClickOutBalloonTask final : public core::ITask {
public:
    // The id and the time need not belong to the same balloon: the caller passes the tapped
    // balloon's id with the oldest spawn time that the model gives.
    ClickOutBalloonTask(std::string balloonId, double spawnTimeMs)
        : _balloonId(std::move(balloonId)), _spawnTimeMs(spawnTimeMs) {}

    std::string module() const override { return ModuleName::BALLOON; }
    std::string action() const override { return "click_out"; }
    Value params() const override { return Value::map({{"balloon_id", _balloonId}, {"spawn_time", _spawnTimeMs}}); }

private:
    std::string _balloonId;
    double _spawnTimeMs;
};

// Asks for new balloons without any parameters; the answer arrives through the "get_batch" route
// below.
class GetBalloonBatchTask final : public core::ITask {
public:
    std::string module() const override { return ModuleName::BALLOON; }
    std::string action() const override { return "get_batch"; }
    Value params() const override { return {}; }
};

/// Pops a tapped balloon and gives its reward.
class BalloonClickedCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<BalloonClickedCommand>& c) {
        c.path("duzeva.game.controller.station.BalloonClickedCommand")
            .inject(&BalloonClickedCommand::_context)
            .inject(&BalloonClickedCommand::_event)
            .inject(&BalloonClickedCommand::_materialsModel)
            .inject(&BalloonClickedCommand::_connectionService)
            .inject(&BalloonClickedCommand::_playerModel)
            .inject(&BalloonClickedCommand::_balloonsModel);
    }

    void execute() override {
        _balloonVO = _balloonsModel->getSpawnedBalloon(_event->balloonId);
        // A balloon that the model does not list as spawned gives nothing, and the server hears
        // nothing of the tap.
        if (!_balloonVO) {
            return;
        }
        // The server pairs each click with the oldest spawn that it has not heard of, whichever balloon it was.
        _connectionService->addTask(make<ClickOutBalloonTask>(_balloonVO->id(), _balloonsModel->getOldestSpawnTime()));
        // The spawn time for the task was read before this call, so it is the model's value from
        // before the click. The reward is read from _balloonVO, which this command holds by its
        // own reference.
        _balloonsModel->clickOutBalloon(_balloonVO->id());
        const std::string& type = _balloonVO->rewardDefType();
        const double amount = _balloonVO->rewardAmount();
        if (type == ObjectType::MATERIAL) {
            _materialsModel->addMaterial(ObjectType::PLAYER, _balloonVO->rewardDefId(), amount);
        } else if (type == ObjectType::XP) {
            _playerModel->incrementExperience(amount);
        } else if (type == ObjectType::WHISTLE) {
            _playerModel->incrementWhistles(amount);
        }
        // Comes after the reward, so whoever listens to the event finds the models already
        // updated.
        createTooltip();
    }

private:
    // Describes the reward that execute granted, by the same type and amount, without granting
    // anything itself.
    void createTooltip() {
        const std::string& type = _balloonVO->rewardDefType();
        const double amount = _balloonVO->rewardAmount();
        const auto materials = make<MaterialsCollection>();
        if (type == ObjectType::MATERIAL) {
            materials->setMaterial(_balloonVO->rewardDefId(), amount);
        }
        // The amount lands in the one part that fits the type, and the others stay empty or 0. A
        // reward of 5 whistles gives no materials, 0 experience and 5 whistles.
        const auto profit = make<MaterialsAndXpLoad>(materials, type == ObjectType::XP ? amount : 0,
                                                     type == ObjectType::WHISTLE ? amount : 0);
        _context->dispatch(
            make<BalloonClickedProfitEvent>(BalloonClickedProfitEvent::SHOW_TOOLTIP, _event->balloonId, profit));
    }

    Ref<core::IApplicationContext> _context;
    Ref<StationBalloonEvent> _event;
    Ref<IMaterialsModel> _materialsModel;
    Ref<IConnectionService> _connectionService;
    Ref<IPlayerModel> _playerModel;
    Ref<BalloonsModel> _balloonsModel;
    // Not injected: execute sets it before createTooltip reads it.
    Ref<BalloonVO> _balloonVO;
};

class GetBalloonBatchCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<GetBalloonBatchCommand>& c) {
        c.path("duzeva.game.controller.station.GetBalloonBatchCommand")
            .inject(&GetBalloonBatchCommand::_connectionService);
    }

    void execute() override { _connectionService->addTask(make<GetBalloonBatchTask>()); }

private:
    Ref<IConnectionService> _connectionService;
};

class BalloonBatchResponseCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<BalloonBatchResponseCommand>& c) {
        c.path("duzeva.game.controller.station.BalloonBatchResponseCommand")
            .inject(&BalloonBatchResponseCommand::_response)
            .inject(&BalloonBatchResponseCommand::_balloonsModel);
    }

    // The raw data goes to the model unparsed, so the model alone knows the format of a batch.
    void execute() override { _balloonsModel->updateData(_response->data()); }

private:
    Ref<ResponseData> _response;
    Ref<BalloonsModel> _balloonsModel;
};

} // namespace

void registerBalloons(core::IApplicationContext& context) {
    context.mapCommand<StationBalloonEvent, BalloonClickedCommand>(StationBalloonEvent::BALLOON_CLICKED);
    context.mapCommand<BalloonModelEvent, GetBalloonBatchCommand>(BalloonModelEvent::GET_BATCH);
}

void registerBalloonResults(ResultRoutes& routes) {
    // No response class is named here; the command injects the plain ResponseData. The key must
    // equal the action of GetBalloonBatchTask.
    routes.add<BalloonBatchResponseCommand>(ModuleName::BALLOON, "get_batch");
}

} // namespace duzeva::game
