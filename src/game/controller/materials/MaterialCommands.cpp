/*
 * Ties material and connection events to short commands, each of which ends within its one call.
 * Selling changes the local model at once and queues a task that tells the server the same;
 * compensation only queues a task. The other two stay on the client: one has the materials model
 * save an amount as a request is sent, the other measures a material against its cap and opens a
 * dialog.
 */
#include "game/controller/materials/MaterialCommands.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/tasks/ITask.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/core/connection/ConnectionServiceEvent.h"
#include "game/core/connection/IConnectionService.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/materials/MaterialEvents.h"
#include "game/model/materials/MaterialViewData.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {
namespace {

// Tells the server of a sale that the local model has been given already. The task holds its own
// values, so once it is queued it does not depend on the event that led to it.
class SellPlayerMaterialTask final : public core::ITask {
public:
    SellPlayerMaterialTask(std::string materialId, double amount, double sellTimeSec)
        : _materialId(std::move(materialId)), _amount(amount), _sellTimeSec(sellTimeSec) {}

    std::string module() const override { return ModuleName::MATERIAL; }
    std::string action() const override { return "sell"; }
    // The "created_time" is the sale time that the event brought, in seconds, not the time at
    // which the task is made or sent.
    Value params() const override {
        return Value::map({{"id", _materialId}, {"amount", _amount}, {"created_time", _sellTimeSec}});
    }

private:
    std::string _materialId;
    double _amount;
    double _sellTimeSec;
};

/// Sells some of a material of the player's for gold.
class SellMaterialCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<SellMaterialCommand>& c) {
        c.path("duzeva.game.controller.materials.SellMaterialCommand")
            .inject(&SellMaterialCommand::_materialsModel)
            .inject(&SellMaterialCommand::_connection)
            .inject(&SellMaterialCommand::_event);
    }

    void execute() override {
        // Only the player's own materials can be sold. Any other owner is logged and ends the
        // command before the model is changed or a task is queued.
        if (_event->materialOwnerId != ObjectType::PLAYER) {
            core::Logger::getLogger(getClass())->error("Selling contractor's material!");
            return;
        }
        _materialsModel->sellPlayerMaterial(_event->sellId, _event->sellAmount);
        _connection->addTask(make<SellPlayerMaterialTask>(_event->sellId, _event->sellAmount, _event->sellTimeSec));
    }

private:
    Ref<IMaterialsModel> _materialsModel;
    Ref<IConnectionService> _connection;
    Ref<MaterialsEvent> _event;
};

// The task names no material and no amount: its parameters are an empty map, so working out what
// is owed is left to the server.
class CompensateEventMaterialsTask final : public core::ITask {
public:
    std::string module() const override { return ModuleName::EVENT_MATERIAL; }
    std::string action() const override { return "compensate"; }
    Value params() const override { return Value::map(); }
};

/// Asks the server to pay the player for the materials of events that are over.
class CompensateEventMaterialsCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<CompensateEventMaterialsCommand>& c) {
        c.inject(&CompensateEventMaterialsCommand::_connection);
    }

    void execute() override { _connection->addTask(make<CompensateEventMaterialsTask>()); }

private:
    Ref<IConnectionService> _connection;
};

/// Notes the passengers as a request leaves, because the answer will count them as they were then.
class MaterialCorrectionCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<MaterialCorrectionCommand>& c) {
        c.inject(&MaterialCorrectionCommand::_materialsModel);
    }

    void execute() override { _materialsModel->savePeopleAmountBeforeSync(); }

private:
    Ref<IMaterialsModel> _materialsModel;
};

/// Tells the player that a material is at its cap, or how little more of it fits.
class MaterialLimitReachedCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<MaterialLimitReachedCommand>& c) {
        c.inject(&MaterialLimitReachedCommand::_materialsModel)
            .inject(&MaterialLimitReachedCommand::_guiService)
            .inject(&MaterialLimitReachedCommand::_event)
            .inject(&MaterialLimitReachedCommand::_gameSettings);
    }

    void execute() override {
        // The level is asked for the owner that the event names, which need not be the player. A
        // level that is fine at this moment ends the command without a dialog.
        const auto level = _materialsModel->getMaterialMaximumCapLevel(_event->ownerId, _event->materialId);
        if (level.isOK()) {
            return;
        }
        // At the maximum the room is a plain 0 and no amount is read. Below it the room is what is
        // left under the setting: with a cap of 500 and 480 in stock, 20.
        const double room = level.isMaximum() ? 0 : roomBelowCap();
        _guiService->showNewDialog(DialogId::MATERIAL_LIMIT_REACHED,
                                   make<MaterialLimitReachedInfoDialogDTO>(_event->materialId, level, room));
    }

private:
    double roomBelowCap() const {
        return _gameSettings->getSettingFloat(GameSettingId::MAXIMUM_MATERIAL) -
               _materialsModel->getMaterialAmount(_event->ownerId, _event->materialId);
    }

    Ref<IMaterialsModel> _materialsModel;
    Ref<IGUIService> _guiService;
    Ref<MaterialLimitEvent> _event;
    Ref<IGameSettingsDefinitions> _gameSettings;
};

} // namespace

void registerMaterials(core::IApplicationContext& context) {
    context.mapCommand<MaterialsEvent, SellMaterialCommand>(MaterialsEvent::SELL_MATERIAL);
    context.mapCommand<MaterialsEvent, CompensateEventMaterialsCommand>(MaterialsEvent::EVENT_MATERIALS_COMPENSATE);
    context.mapCommand<MaterialLimitEvent, MaterialLimitReachedCommand>(
        MaterialLimitEvent::MATERIAL_MAXIMUM_CAP_REACHED);
    // This command hangs on the connection's own event, not on a material event, because the
    // amount has to be saved whenever a request leaves, whatever caused it.
    context.mapCommand<ConnectionServiceEvent, MaterialCorrectionCommand>(ConnectionServiceEvent::SEND);
}

} // namespace duzeva::game
