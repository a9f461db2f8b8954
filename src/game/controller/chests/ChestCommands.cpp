/*
 * Turns chest events into model changes and server tasks, and feeds the server's chest results
 * back into the model. A tap runs entirely on the client: the command looks the chest up, grants
 * its rewards, announces and shows it, marks it clicked and only then queues the report. A spawn
 * merely queues a report. Results take the opposite path, from the routes through one shared
 * command into the chests model.
 */
#include "game/controller/chests/ChestCommands.h"

#include "core/context/IApplicationContext.h"
#include "core/tasks/ITask.h"
#include "game/controller/results/ResponseData.h"
#include "game/controller/results/ResultRoutes.h"
#include "game/core/ModuleName.h"
#include "game/core/connection/IConnectionService.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/PopupId.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/station/ChestVO.h"
#include "game/model/station/IChestsModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/station/StationViewData.h"
#include "game/model/storage/IStorageModel.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

// Copies what it needs from the chest, so later changes to the chest do not alter the queued
// report. For the player's own chest the default action "click_out_station" stays and the friend
// id remains empty.
ChestClickedTask::ChestClickedTask(const ChestVO& chest) : _chestId(chest.chestId()) {
    if (chest.isFriendChest()) {
        _action = "click_out_friend";
        _friendId = chest.ownerId();
    }
}

std::string ChestClickedTask::module() const {
    return ModuleName::CHEST;
}

Value ChestClickedTask::params() const {
    // The friend id doubles as the flag for the shape of the parameters. With chest "7" and no
    // friend the map holds just chest_id "7"; with friend "42" it holds friend_id "42" as well.
    if (_friendId.empty()) {
        return Value::map({{"chest_id", _chestId}});
    }
    return Value::map({{"friend_id", _friendId}, {"chest_id", _chestId}});
}

namespace {

/// Reports that one of the player's chests has appeared on the station.
class ChestSpawnTask final : public core::ITask {
public:
    explicit ChestSpawnTask(std::string chestId) : _chestId(std::move(chestId)) {}

    std::string module() const override { return ModuleName::CHEST; }
    std::string action() const override { return "spawn_at_station"; }
    Value params() const override { return Value::map({{"chest_id", _chestId}}); }

private:
    std::string _chestId;
};

/// Opens a tapped chest: its rewards are the player's at once, before the server hears of it.
class ChestClickedCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ChestClickedCommand>& c) {
        c.path("duzeva.game.controller.station.ChestClickedCommand")
            .inject(&ChestClickedCommand::_context)
            .inject(&ChestClickedCommand::_event)
            .inject(&ChestClickedCommand::_guiService)
            .inject(&ChestClickedCommand::_connectionService)
            .inject(&ChestClickedCommand::_chestsModel)
            .inject(&ChestClickedCommand::_materialsModel)
            .inject(&ChestClickedCommand::_playerModel)
            .inject(&ChestClickedCommand::_storageModel);
    }

    // Nothing here waits for the server's answer, so the player sees the rewards even while the
    // connection is slow.
    void execute() override {
        const auto chest = _chestsModel->getChest(_event->chestId);
        // The event carries only an id, so a chest the model does not return ends the command
        // before any reward, popup or report.
        if (!chest) {
            return;
        }
        // The rewards are handed out before the event and the popup, so whatever reacts to those
        // finds them already processed.
        _chestsModel->processRewards({chest}, _materialsModel, _storageModel, _playerModel);
        _context->dispatch(make<ChestClickedEvent>(ChestClickedEvent::CHEST_CLICKED, chest->chestId()));
        _guiService->showPopupWindow(PopupId::CHEST, make<ChestScreenData>(chest));
        _chestsModel->clickOutChest(chest->chestId());
        // The report is built from the chest fetched at the top, not from a second lookup, so it
        // does not depend on the model still listing the chest after the click.
        _connectionService->addTask(make<ChestClickedTask>(*chest));
    }

private:
    Ref<core::IApplicationContext> _context;
    Ref<StationChestEvent> _event;
    Ref<IGUIService> _guiService;
    Ref<IConnectionService> _connectionService;
    Ref<IChestsModel> _chestsModel;
    Ref<IMaterialsModel> _materialsModel;
    Ref<IPlayerModel> _playerModel;
    Ref<IStorageModel> _storageModel;
};

// Answers the model's spawn event by queueing a report with the chest's id; it changes no model
// itself.
class ChestSpawnCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ChestSpawnCommand>& c) {
        c.path("duzeva.game.controller.station.ChestSpawnCommand")
            .inject(&ChestSpawnCommand::_connectionService)
            .inject(&ChestSpawnCommand::_event);
    }

    void execute() override { _connectionService->addTask(make<ChestSpawnTask>(_event->chestId)); }

private:
    Ref<IConnectionService> _connectionService;
    Ref<ChestModelEvent> _event;
};

/// Hands the chests of a result to the model, whichever task it answers.
class ChestResponseCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ChestResponseCommand>& c) {
        c.path("duzeva.game.controller.station.ChestResponseCommand")
            .inject(&ChestResponseCommand::_response)
            .inject(&ChestResponseCommand::_chestsModel);
    }

    // The model gets the data alone, without the action that was answered, so both routes are
    // handled alike.
    void execute() override { _chestsModel->update(_response->data()); }

private:
    Ref<ResponseData> _response;
    Ref<IChestsModel> _chestsModel;
};

} // namespace

void registerChests(core::IApplicationContext& context) {
    context.mapCommand<StationChestEvent, ChestClickedCommand>(StationChestEvent::CHEST_CLICKED);
    context.mapCommand<ChestModelEvent, ChestSpawnCommand>(ChestModelEvent::CHEST_SPAWNED);
}

void registerChestResults(ResultRoutes& routes) {
    routes.add<ChestResponseCommand>(ModuleName::CHEST, "generate_at_friend")
        .add<ChestResponseCommand>(ModuleName::CHEST, "generate_at_station");
}

} // namespace duzeva::game
