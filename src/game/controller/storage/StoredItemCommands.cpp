/*
 * Carries out what is asked of a stored item: placing it on the station, selling it, or showing
 * one that a train uses. Each request arrives as an event whose fields the matching command reads.
 * Placing checks the limits and then passes the work on through a placement event. Selling changes
 * the storage and the materials first, then queues a task that tells the server. The commands hold
 * no state in common beyond the models and services injected into them.
 */
#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/tasks/ITask.h"
#include "game/controller/storage/StorageCommands.h"
#include "game/core/MaterialId.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/FlagDefinition.h"
#include "game/definitions/ISellableDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/TrainSetDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/model/station/BuildableEvents.h"
#include "game/model/station/BuildableLimitGuard.h"
#include "game/model/station/IStationModel.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/storage/StorageEvents.h"
#include "game/model/train/TrainDescriptor.h"
#include "game/model/train/TrainViewData.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"

namespace duzeva::game {
namespace {

// Carries one sale to the server. It keeps its own copies of the values, so params() does not
// depend on the event that started the sale. The amount is the whole count that the sell command
// has already found to be at least 1.
class SellItemFromStorageTask final : public core::ITask {
public:
    SellItemFromStorageTask(std::string storageId, std::string objectTypeId, std::string definitionId, int amount)
        : _storageId(std::move(storageId)),
          _objectTypeId(std::move(objectTypeId)),
          _definitionId(std::move(definitionId)),
          _amount(amount) {}

    std::string module() const override { return ModuleName::SHOP; }
    std::string action() const override { return "sell_object_from_storage"; }
    Value params() const override {
        return Value::map(
            {{"storage_id", _storageId}, {"type", _objectTypeId}, {"def_id", _definitionId}, {"amount", _amount}});
    }

private:
    std::string _storageId;
    std::string _objectTypeId;
    std::string _definitionId;
    int _amount;
};

/// Starts placing a stored item on the station that is shown, where flags and decorations still have room. The item
/// stays in storage until it is put down.
class PlaceItemFromStorageToStation final : public core::ICommand {
public:
    static void describe(ClassBuilder<PlaceItemFromStorageToStation>& c) {
        // Each Ref field of the class is listed here. Nothing else in the class sets them, so a
        // new dependency needs its own inject line before execute() can use it.
        c.path("duzeva.game.controller.storage.PlaceItemFromStorageToStation")
            .inject(&PlaceItemFromStorageToStation::_context)
            .inject(&PlaceItemFromStorageToStation::_event)
            .inject(&PlaceItemFromStorageToStation::_guiService)
            .inject(&PlaceItemFromStorageToStation::_stationModel)
            .inject(&PlaceItemFromStorageToStation::_definitionsDatabase)
            .inject(&PlaceItemFromStorageToStation::_gameSettings);
    }

    void execute() override {
        // The check comes first, so a refused item leaves the screens open and does not start edit
        // mode. The player has already been shown the reason by the time this returns.
        if (!approve()) {
            return;
        }
        _guiService->closeScreens();
        // Edit mode starts before the placement event goes out, so the handlers of START run after
        // the station has been asked to enter it.
        _stationModel->startEditMode(true);
        const auto definition = _definitionsDatabase->getDefinition(_event->objectTypeId, _event->definitionId);
        _context->dispatch(
            make<BuildablePlacementEvent>(BuildablePlacementEvent::START, definition, floorToInt(_event->amount)));
    }

private:
    // Only flags and decorations are checked against a limit; an item of another type is approved
    // at once. A false result means that refuse() has already requested the alert, so the caller
    // adds no message.
    bool approve() {
        if (_event->objectTypeId == ObjectType::FLAG) {
            const auto flag = _definitionsDatabase->get<FlagDefinition>(_event->definitionId);
            // One free place is enough: the storage screen has already limited the amount.
            if (BuildableLimitGuard::canPlaceFlagCount(_stationModel, flag) < 1) {
                return refuse("STM31");
            }
        } else if (_event->objectTypeId == ObjectType::DECORATION) {
            const auto station = _stationModel->getStation(_stationModel->currentStationUid());
            // The decoration limit is worked out from a station, so it is tested only when the
            // lookup found one. Without a station the item is approved.
            if (station && BuildableLimitGuard::cannotPlaceDecoration(station, _gameSettings)) {
                return refuse("STM33");
            }
        }
        return true;
    }

    // Returns false on every call, so approve() can show the alert and give its answer in one
    // statement. The key is looked up in the localization, so pass a text's key and not the text
    // itself.
    bool refuse(const std::string& key) {
        _guiService->showNewDialog(DialogId::ALERT,
                                   AlertData::createError(StaticContext::getLocalization()->getString(key, {})));
        return false;
    }

    Ref<core::IApplicationContext> _context;
    Ref<StorageEvent> _event;
    Ref<IGUIService> _guiService;
    Ref<IStationModel> _stationModel;
    Ref<IDefinitionsDatabase> _definitionsDatabase;
    Ref<IGameSettingsDefinitions> _gameSettings;
};

/// Sells stored items for their price in gold, paid to the storage's owner.
class SellItemFromStorageCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<SellItemFromStorageCommand>& c) {
        c.path("duzeva.game.controller.storage.SellItemFromStorageCommand")
            .inject(&SellItemFromStorageCommand::_storageModel)
            .inject(&SellItemFromStorageCommand::_materialsModel)
            .inject(&SellItemFromStorageCommand::_definitionsDatabase)
            .inject(&SellItemFromStorageCommand::_connectionService)
            .inject(&SellItemFromStorageCommand::_event);
    }

    void execute() override {
        const auto& event = *_event;
        const auto definition = _definitionsDatabase->getDefinition(event.objectTypeId, event.definitionId);
        // The sellable view supplies the price, while the plain definition is still needed to
        // remove the item from storage. The error below covers both an unknown definition and one
        // that has no price to sell at.
        const auto sellable = as<ISellableDefinition>(definition);
        // What cannot be sold must not vanish from the storage without pay.
        if (!sellable) {
            core::Logger::getLogger(classOf<SellItemFromStorageCommand>())
                ->error("Can't found definition objectTypeId: {0} definitionId: {1} or is not a ISellableDefinition!",
                        {event.objectTypeId, event.definitionId});
            return;
        }
        // This one count is used for the removal, the pay and the server's task, so the three
        // cannot disagree on how much was sold.
        const int count = toInt(event.amount);
        // Zero or less stops here, before anything changes. Without this check a count of -2 at a
        // price of 50 would add -100 gold.
        if (count < 1) {
            core::Logger::getLogger(classOf<SellItemFromStorageCommand>())
                ->warn("Nothing to sell: {0}", {event.amount});
            return;
        }
        // Both models change at once and the server's task is queued last; the command does not
        // wait for an answer. All checks that can stop the sale therefore have to stay above this
        // line.
        _storageModel->removeItem(event.storageId, definition, count);
        // The storage id also names the owner of the materials, so the gold goes to the one whose
        // storage gave up the items. Three items at a price of 50 add 150 gold.
        _materialsModel->addMaterial(event.storageId, MaterialId::GOLD, sellable->sellPrice() * count);
        _connectionService->addTask(
            make<SellItemFromStorageTask>(event.storageId, event.objectTypeId, event.definitionId, count));
    }

private:
    Ref<IStorageModel> _storageModel;
    Ref<IMaterialsModel> _materialsModel;
    Ref<IDefinitionsDatabase> _definitionsDatabase;
    Ref<IConnectionService> _connectionService;
    Ref<StorageEvent> _event;
};

/// Shows, as a train, the item that a contract needs and one of the player's trains uses.
class ShowItemInUseDialogCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ShowItemInUseDialogCommand>& c) {
        c.path("duzeva.game.controller.storage.ShowItemInUseDialogCommand")
            .inject(&ShowItemInUseDialogCommand::_event)
            .inject(&ShowItemInUseDialogCommand::_guiService)
            .inject(&ShowItemInUseDialogCommand::_definitionsDatabase);
    }

    void execute() override {
        const std::string& type = _event->objectDefinitionType;
        const auto definition = _definitionsDatabase->getDefinition(type, _event->objectDefinitionId);
        // The dialog data takes a train, so a single item is wrapped in one: a locomotive gets an
        // empty wagon list, and a wagon gets no locomotive. A train set already is a train and is
        // used as it stands. For another type this stays null, and the dialog is requested with
        // that.
        Ref<ITrain> train;
        if (type == ObjectType::LOCOMOTIVE) {
            train = TrainDescriptor::initByLocoAndWagons(as<LocomotiveDefinition>(definition), {});
        } else if (type == ObjectType::TRAIN_SET) {
            train = as<TrainSetDefinition>(definition);
        } else if (type == ObjectType::WAGON) {
            train = TrainDescriptor::initByLocoAndWagons(nullptr, {as<WagonDefinition>(definition)});
        }
        _guiService->showNewDialog(DialogId::ITEM_IN_USE_DIALOG, make<ItemInUseDialogViewData>(train));
    }

private:
    Ref<ItemInUseEvent> _event;
    Ref<IGUIService> _guiService;
    Ref<IDefinitionsDatabase> _definitionsDatabase;
};

} // namespace

// The first two commands share StorageEvent and are told apart by the event's type alone, so both
// read the same fields. The in-use dialog has its own event class, which names the item through
// other fields.
void registerStoredItems(core::IApplicationContext& context) {
    context.mapCommand<StorageEvent, PlaceItemFromStorageToStation>(StorageEvent::PLACE_ITEM_TO_STATION);
    context.mapCommand<StorageEvent, SellItemFromStorageCommand>(StorageEvent::SELL_ITEM);
    context.mapCommand<ItemInUseEvent, ShowItemInUseDialogCommand>(ItemInUseEvent::SHOW);
}

} // namespace duzeva::game
