/*
 * Carries out what the player does with buildings, decorations and flags on a station: buying,
 * placing from storage or the gift box, moving, cancelling, storing and selling. A purchase has
 * two stages: the shop event opens edit mode and starts a placement, and a later event with the
 * confirmed places adds and pays for the copies. The commands change the local models at once and
 * queue tasks that tell the server the same. A finish event ends the placement, its first argument
 * true when the action was called off. Buying, placing and cancelling end edit mode, while moving,
 * storing and selling leave it as it is.
 */
#include "game/controller/buildables/BuildableCommands.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/tasks/ITask.h"
#include "game/controller/buildables/StationOwner.h"
#include "game/controller/buildables/TasksCollectionProcessTask.h"
#include "game/controller/gifts/GiftTasks.h"
#include "game/core/MaterialId.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/BuildableDefinition.h"
#include "game/definitions/MaterialsCollection.h"
#include "game/definitions/PriceDefinition.h"
#include "game/model/gifts/GiftsModel.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/PlayerBonuses.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/station/BuildableDTO.h"
#include "game/model/station/BuildableEvents.h"
#include "game/model/station/BuildableVO.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationType.h"
#include "game/model/station/StationVO.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/storage/StorageVO.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {
namespace {

/// The shop's storage extensions, where a full storage sends the player.
constexpr const char* STORAGE_EXTENSION_TYPE = "39";

// Fetches the localization anew at each call, so the text comes from whatever the static context
// holds at that moment.
std::string text(const std::string& key, const std::vector<Value>& values = {}) {
    return StaticContext::getLocalization()->getString(key, values);
}

/// One bought copy of a building, decoration or flag, and where it stands.
class BuyBuildableTask final : public core::ITask {
public:
    // The order of the arguments differs from that of the fields, and neighbours share a type: a
    // swapped pair of strings or numbers would still compile and send the wrong values.
    BuyBuildableTask(std::string stationId, int x, int y, int z, std::string priceId, std::string objectType,
                     std::string buildableId)
        : _stationId(std::move(stationId)),
          _priceId(std::move(priceId)),
          _buildableId(std::move(buildableId)),
          _x(x),
          _y(y),
          _z(z),
          _objectType(std::move(objectType)) {}

    std::string module() const override { return ModuleName::SHOP; }
    std::string action() const override { return "buy_and_place_to_station"; }
    // "id" is the id of the item that the station model has just created, not of its definition.
    // There is no amount, since a purchase of three copies makes three of these tasks.
    Value params() const override {
        return Value::map({{"id", _buildableId},
                           {"station_id", _stationId},
                           {"price_id", _priceId},
                           {"type", _objectType},
                           {"x", _x},
                           {"y", _y},
                           {"z_index", _z}});
    }

private:
    std::string _stationId;
    std::string _priceId;
    std::string _buildableId;
    int _x;
    int _y;
    int _z;
    std::string _objectType;
};

/// One copy placed from storage.
class PlaceBuildableTask final : public core::ITask {
public:
    // The item's own id comes before the id of its definition; both are strings, so the compiler
    // does not notice a swap.
    PlaceBuildableTask(std::string stationId, int x, int y, int z, std::string objectType, std::string buildableId,
                       std::string defId)
        : _stationId(std::move(stationId)),
          _buildableId(std::move(buildableId)),
          _defId(std::move(defId)),
          _x(x),
          _y(y),
          _z(z),
          _objectType(std::move(objectType)) {}

    std::string module() const override { return ModuleName::STATION; }
    std::string action() const override { return "place_object"; }
    // Unlike a purchase it gives "def_id" in place of "price_id": the item comes out of storage,
    // so no price is involved.
    Value params() const override {
        return Value::map({{"id", _buildableId},
                           {"station_id", _stationId},
                           {"type", _objectType},
                           {"def_id", _defId},
                           {"x", _x},
                           {"y", _y},
                           {"z_index", _z}});
    }

private:
    std::string _stationId;
    std::string _buildableId;
    std::string _defId;
    int _x;
    int _y;
    int _z;
    std::string _objectType;
};

// Gives an item that already stands on the station its new place. The id stays the same, and for a
// flag both y and z are 0.
class MoveBuildableTask final : public core::ITask {
public:
    MoveBuildableTask(std::string stationId, int x, int y, int z, std::string objectType, std::string id)
        : _id(std::move(id)),
          _x(x),
          _y(y),
          _z(z),
          _stationId(std::move(stationId)),
          _objectType(std::move(objectType)) {}

    std::string module() const override { return ModuleName::STATION; }
    std::string action() const override { return "move_station_object"; }
    Value params() const override {
        return Value::map(
            {{"id", _id}, {"station_id", _stationId}, {"type", _objectType}, {"x", _x}, {"y", _y}, {"z_index", _z}});
    }

private:
    std::string _id;
    int _x;
    int _y;
    int _z;
    std::string _stationId;
    std::string _objectType;
};

// Names the item by its type and id and the station that it leaves. Neither the place nor the
// owner of the storage is sent.
class MoveItemToStorageTask final : public core::ITask {
public:
    MoveItemToStorageTask(std::string type, std::string id, std::string stationId)
        : _type(std::move(type)), _id(std::move(id)), _stationId(std::move(stationId)) {}

    std::string module() const override { return ModuleName::STATION; }
    std::string action() const override { return "move_object_to_storage"; }
    Value params() const override { return Value::map({{"id", _id}, {"station_id", _stationId}, {"type", _type}}); }

private:
    std::string _type;
    std::string _id;
    std::string _stationId;
};

// Names the sold item and its station. The price is not part of the task, although the gold is
// already added locally.
class SellItemFromStation final : public core::ITask {
public:
    SellItemFromStation(std::string stationId, std::string objectTypeId, std::string objectId)
        : _objectTypeId(std::move(objectTypeId)), _objectId(std::move(objectId)), _stationId(std::move(stationId)) {}

    std::string module() const override { return ModuleName::STATION; }
    std::string action() const override { return "sell_station_object"; }
    Value params() const override {
        return Value::map({{"id", _objectId}, {"station_id", _stationId}, {"type", _objectTypeId}});
    }

private:
    std::string _objectTypeId;
    std::string _objectId;
    std::string _stationId;
};

/// The tasks give 0 as the depth of everything but decorations.
int taskDepth(const BuildableVO& item) {
    // NO_Z_ORDER marks an item without a depth and must not reach the server as a number. A
    // decoration with depth 4 gives 4, an item with NO_Z_ORDER gives 0.
    return item.zOrder() == BuildableVO::NO_Z_ORDER ? 0 : item.zOrder();
}

// Never returns null, so callers use the result without a check. An unknown id throws and so ends
// the command before it changes items. The sale does not use this: it looks its station up itself
// and stops quietly when there is none.
Ref<StationVO> requireStation(const IStationModel& stations, const std::string& stationUid) {
    const auto station = stations.getStation(stationUid);
    if (!station) {
        throw Exception("No station with this id! " + stationUid);
    }
    return station;
}

/// Starts placing an item that the player has chosen in the shop; it is paid for once it stands somewhere.
class BuyBuildableFromShopCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<BuyBuildableFromShopCommand>& c) {
        c.path("duzeva.game.controller.station.buildable.BuyBuildableFromShopCommand")
            .inject(&BuyBuildableFromShopCommand::_context)
            .inject(&BuyBuildableFromShopCommand::_event)
            .inject(&BuyBuildableFromShopCommand::_guiService)
            .inject(&BuyBuildableFromShopCommand::_definitionsDatabase)
            .inject(&BuyBuildableFromShopCommand::_stationModel);
    }

    void execute() override {
        // The open screens go first, then edit mode starts, and the placement is announced last,
        // so its listeners find the station already in edit mode.
        _guiService->closeScreens();
        _stationModel->startEditMode(true);
        // The price, not the item, travels with the event: the purchase later finds the same price
        // again by the id in the placement data. Nothing is paid here.
        const auto price = _definitionsDatabase->getDefinition(ObjectType::PRICE, _event->priceId);
        _context->dispatch(make<BuildablePlacementEvent>(BuildablePlacementEvent::START, price, _event->amount));
    }

private:
    Ref<core::IApplicationContext> _context;
    Ref<BuyBuildableEvent> _event;
    Ref<IGUIService> _guiService;
    Ref<IDefinitionsDatabase> _definitionsDatabase;
    Ref<IStationModel> _stationModel;
};

/// Puts the bought copies where the player confirmed them, and pays for them.
class StationBuildableBuyCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<StationBuildableBuyCommand>& c) {
        c.path("duzeva.game.controller.station.buildable.StationBuildableBuyCommand")
            .inject(&StationBuildableBuyCommand::_event)
            .inject(&StationBuildableBuyCommand::_context)
            .inject(&StationBuildableBuyCommand::_stationModel)
            .inject(&StationBuildableBuyCommand::_connectionService)
            .inject(&StationBuildableBuyCommand::_definitionsDatabase)
            .inject(&StationBuildableBuyCommand::_materialsModel)
            .inject(&StationBuildableBuyCommand::_storageModel)
            .inject(&StationBuildableBuyCommand::_playerModel);
    }

    void execute() override { buyBuildable(_event->buildableDTO, _event->stationUId); }

private:
    void buyBuildable(BuildableDTO* dto, const std::string& stationUid) {
        const auto station = requireStation(*_stationModel, stationUid);
        const auto price = cast<PriceDefinition>(_definitionsDatabase->getDefinition(ObjectType::PRICE, dto->priceId));
        // Experience is granted per copy: with 5 for one, three copies give 15.
        const double xp = price->buyXp() * dto->amount;
        // Ends the placement before the copies are added. The load holds no materials, just the
        // experience, which the player model receives further down by the same value.
        _context->dispatch(
            BuildablePlacementEvent::createFinish(false, make<MaterialsAndXpLoad>(make<MaterialsCollection>(), xp)));

        const std::string& type = dto->getObjTypeId();
        std::vector<Ref<core::ITask>> tasks;
        // One pass for each copy. getPositions gives the x of each, while all copies share the
        // plane, the definition and the price.
        for (const int x : dto->getPositions()) {
            // The placement data is reused for each copy, so after the loop its x is that of the
            // last one.
            dto->x = x;
            Ref<BuildableVO> item;
            if (type == ObjectType::BUILDING) {
                item = _stationModel->addBuilding(stationUid, x, dto->planeIndex, dto->getDefId());
            } else if (type == ObjectType::DECORATION) {
                item = _stationModel->addDecoration(stationUid, x, dto->planeIndex, dto->getDefId());
            } else if (type == ObjectType::FLAG) {
                // A flag has no plane of its own, so the model is given just its x.
                item = _stationModel->addFlag(stationUid, x, dto->getDefId());
            } else {
                // The type is the same for all copies, so an unknown one is caught on the first
                // pass, before any copy is added or paid for.
                logger()->warn("Wrong object type: {0}", {type});
                return;
            }
            // Made after the item was added, because the task needs the id and the depth that the
            // model gave it. The plane index is sent as y.
            tasks.push_back(make<BuyBuildableTask>(station->stationId(), dto->x, dto->planeIndex, taskDepth(*item),
                                                   dto->priceId, type, item->id()));
        }
        // The tasks of all copies travel inside one collection, so the connection service receives
        // a purchase as a single task.
        _connectionService->addTask(make<TasksCollectionProcessTask>(std::move(tasks)));

        // True when the price contains a gem or event material. It decides both whose materials
        // pay and how the copies are entered in the register.
        const bool gemsOrEvent = _materialsModel->hasGemOrEventMaterial(price->getMaterialIds());
        const std::string owner = itemOwner(*station);
        const auto cost = make<MaterialsCollection>();
        // The price is for one copy, so each material is multiplied: 200 of a material and three
        // copies take 600.
        for (const auto& materialId : price->getMaterialIds()) {
            cost->setMaterial(materialId, price->getMaterialAmount(materialId) * dto->amount);
        }
        // Gems and event materials are always the player's own, also on a contractor's station.
        _materialsModel->removeMaterials(gemsOrEvent ? std::string(ObjectType::PLAYER) : owner, cost);
        // The copies stand on the station already, so they are added to the owner's register and
        // not as free items. The last number counts those paid with gems or event materials: 3 for
        // three such copies, 0 when the price has neither.
        _storageModel->addItemToRegister(owner, dto->definition, dto->amount, gemsOrEvent ? dto->amount : 0);
        _playerModel->incrementExperience(xp);
        _stationModel->endEditMode(true);
        // Sent last, so listeners see the materials, the register and the experience as they are
        // after the purchase.
        _context->dispatch(make<ShopEvent>(ShopEvent::PURCHASED, dto->priceId, owner));
    }

    static Ref<core::ILogger> logger() { return core::Logger::getLogger(classOf<StationBuildableBuyCommand>()); }

    Ref<StationBuildableEvent> _event;
    Ref<core::IApplicationContext> _context;
    Ref<IStationModel> _stationModel;
    Ref<IConnectionService> _connectionService;
    Ref<IDefinitionsDatabase> _definitionsDatabase;
    Ref<IMaterialsModel> _materialsModel;
    Ref<IStorageModel> _storageModel;
    Ref<IPlayerModel> _playerModel;
};

/// Puts an item that the player owns where they confirmed it: copies from storage, or a gift from the gift box.
class StationBuildablePlaceCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<StationBuildablePlaceCommand>& c) {
        c.path("duzeva.game.controller.station.buildable.StationBuildablePlaceCommand")
            .inject(&StationBuildablePlaceCommand::_event)
            .inject(&StationBuildablePlaceCommand::_stationModel)
            .inject(&StationBuildablePlaceCommand::_storageModel)
            .inject(&StationBuildablePlaceCommand::_connectionService)
            .inject(&StationBuildablePlaceCommand::_context)
            .inject(&StationBuildablePlaceCommand::_definitionsDatabase)
            .inject(&StationBuildablePlaceCommand::_playerBonuses)
            .inject(&StationBuildablePlaceCommand::_guiService)
            .inject(&StationBuildablePlaceCommand::_giftsModel);
    }

    void execute() override {
        // The placement ends before anything is added, and without a load, since placing an owned
        // item earns and costs nothing.
        _context->dispatch(BuildablePlacementEvent::createFinish(false, nullptr));
        placeBuildable(_event->buildableDTO, _event->stationUId);
    }

private:
    void placeBuildable(BuildableDTO* dto, const std::string& stationUid) {
        const auto station = requireStation(*_stationModel, stationUid);
        // A gift key means that the item comes from the gift box; without one it comes from
        // storage. The two differ in the task that they queue and in what they take the item from.
        if (!dto->giftKey.empty()) {
            placeGift(dto, *station);
        } else {
            std::vector<Ref<core::ITask>> tasks;
            for (const int x : dto->getPositions()) {
                dto->x = x;
                const auto item = addToStationModel(dto, stationUid);
                // A copy that the station did not take, such as a flag over the limit, gets no
                // task and is not counted, so it stays in storage. If two of three flags find
                // room, two tasks are queued and two flags are used up.
                if (!item) {
                    continue;
                }
                tasks.push_back(make<PlaceBuildableTask>(station->stationId(), dto->x, dto->planeIndex,
                                                         taskDepth(*item), dto->getObjTypeId(), item->id(),
                                                         dto->getDefId()));
            }
            // Counted before the list is moved into the collection, as it can't be relied on
            // afterwards.
            const int placed = static_cast<int>(tasks.size());
            _connectionService->addTask(make<TasksCollectionProcessTask>(std::move(tasks)));
            useItemFromStorage(dto, *station, placed);
        }
        _stationModel->endEditMode(true);
    }

    // Places exactly one item, at the x that the placement data holds; getPositions is not
    // consulted.
    void placeGift(BuildableDTO* dto, const StationVO& station) {
        const auto gift = _giftsModel ? _giftsModel->getGift(dto->giftKey) : nullptr;
        // Without the gifts model, or when the box no longer holds this key, nothing is added to
        // the station.
        if (!gift) {
            logger()->warn("No gift to place: {0}", {dto->giftKey});
            return;
        }
        const auto item = addToStationModel(dto, station.uniqueId());
        // A gift that the flag limit turned away stays in the box, to be placed later.
        if (!item) {
            return;
        }
        // The gift's task is completed with the place and the id of the new item, so it can be
        // made only after the item stands.
        _connectionService->addTask(PlaceGiftTask::createPlaceGift(*gift)->setPosition(
            station.stationId(), dto->x, dto->planeIndex, taskDepth(*item), item->id()));
        // The gift leaves the box after the item has been added, so a refused placement does not
        // lose it.
        _giftsModel->removeGift(gift->key());
        const auto definition =
            _definitionsDatabase->getDefinition(gift->objectDefinitionType(), gift->objectDefinitionId());
        // A gift was not in storage before, so it is entered in the register here. It counts for
        // the player, whoever owns the station's other items.
        _storageModel->addItemToRegister(ObjectType::PLAYER, definition, 1);
    }

    // Adds one copy at the current x and returns the new item, or null when the flag limit or an
    // unknown type prevents it. Both callers must check for null before they make a task.
    Ref<BuildableVO> addToStationModel(BuildableDTO* dto, const std::string& stationUid) {
        const std::string& type = dto->getObjTypeId();
        if (type == ObjectType::BUILDING) {
            return _stationModel->addBuilding(stationUid, dto->x, dto->planeIndex, dto->getDefId());
        }
        if (type == ObjectType::DECORATION) {
            return _stationModel->addDecoration(stationUid, dto->x, dto->planeIndex, dto->getDefId());
        }
        if (type == ObjectType::FLAG) {
            // The places already taken are compared with the limit; the new flag's own upkeep is not added.
            if (_stationModel->flagsCount() < _playerBonuses->maxFlags()) {
                return _stationModel->addFlag(stationUid, dto->x, dto->getDefId());
            }
            // Tells the player the limit, which is put into the text as its value. With a limit of
            // 10 and 10 places taken, the next flag ends here.
            _guiService->showNewDialog(
                DialogId::ALERT,
                AlertData::createError(text("STM31", {std::to_string(_playerBonuses->maxFlags())}), text("HUD22")));
            _stationModel->endEditMode(true);
            return nullptr;
        }
        logger()->warn("Wrong object type: {0}", {type});
        return nullptr;
    }

    // The amount is the number of copies that were really placed, which can be lower than the
    // number that the player confirmed. An owner can't be named for some station types; the
    // storage is then left alone.
    void useItemFromStorage(BuildableDTO* dto, const StationVO& station, int amount) {
        const std::string owner = itemOwner(station);
        if (owner.empty()) {
            logger()->warn("Unknown stationType: {0}", {station.stationType()});
            return;
        }
        _storageModel->useItem(owner, dto->getObjTypeId(), dto->getDefId(), amount);
    }

    static Ref<core::ILogger> logger() { return core::Logger::getLogger(classOf<StationBuildablePlaceCommand>()); }

    Ref<StationBuildableEvent> _event;
    Ref<IStationModel> _stationModel;
    Ref<IStorageModel> _storageModel;
    Ref<IConnectionService> _connectionService;
    Ref<core::IApplicationContext> _context;
    Ref<IDefinitionsDatabase> _definitionsDatabase;
    Ref<PlayerBonuses> _playerBonuses;
    Ref<IGUIService> _guiService;
    // May be null, which placeGift checks before it looks for the gift.
    Ref<GiftsModel> _giftsModel;
};

// Gives an item that stands on the station its new place, in the model and for the server. It
// costs nothing and touches neither storage nor materials.
class StationBuildableMoveCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<StationBuildableMoveCommand>& c) {
        c.path("duzeva.game.controller.station.buildable.StationBuildableMoveCommand")
            .inject(&StationBuildableMoveCommand::_event)
            .inject(&StationBuildableMoveCommand::_connectionService)
            .inject(&StationBuildableMoveCommand::_context)
            .inject(&StationBuildableMoveCommand::_stationModel);
    }

    void execute() override {
        _context->dispatch(BuildablePlacementEvent::createFinish(false, nullptr));
        moveBuildable(_event->buildableDTO, _event->stationUId);
    }

private:
    void moveBuildable(BuildableDTO* dto, const std::string& stationUid) {
        const auto station = requireStation(*_stationModel, stationUid);
        const std::string& type = dto->getObjTypeId();
        // Both stay 0 for a flag, which moves along x alone. A building sets just y, a decoration
        // both.
        int y = 0;
        int z = 0;
        if (type == ObjectType::BUILDING) {
            _stationModel->updateBuilding(stationUid, dto->x, dto->planeIndex, dto->id);
            y = dto->planeIndex;
        } else if (type == ObjectType::DECORATION) {
            // A moved decoration comes to the front.
            const auto item = _stationModel->updateDecoration(stationUid, dto->x, dto->planeIndex, dto->id);
            y = dto->planeIndex;
            // The depth is read from the updated item, so the server gets the value after the
            // move. Without an item it is 0.
            z = item ? item->zOrder() : 0;
        } else if (type == ObjectType::FLAG) {
            _stationModel->updateFlag(stationUid, dto->id, dto->x);
        } else {
            core::Logger::getLogger(classOf<StationBuildableMoveCommand>())->warn("Wrong object type: {0}", {type});
            // An unknown type moved nothing in the model, so the server is not told of a move
            // either.
            return;
        }
        _connectionService->addTask(make<MoveBuildableTask>(station->stationId(), dto->x, y, z, type, dto->id));
    }

    Ref<StationBuildableEvent> _event;
    Ref<IConnectionService> _connectionService;
    Ref<core::IApplicationContext> _context;
    Ref<IStationModel> _stationModel;
};

// Calls a placement off. Items are added or moved by the commands above on confirmation, so there
// is nothing to take back and no task to send; the finish event and the end of edit mode are
// enough.
class StationBuildableCancelCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<StationBuildableCancelCommand>& c) {
        c.path("duzeva.game.controller.station.buildable.StationBuildableCancelCommand")
            .inject(&StationBuildableCancelCommand::_context)
            .inject(&StationBuildableCancelCommand::_stationModel);
    }

    void execute() override {
        _context->dispatch(BuildablePlacementEvent::createFinish(true, nullptr));
        _stationModel->endEditMode(true);
    }

private:
    Ref<core::IApplicationContext> _context;
    Ref<IStationModel> _stationModel;
};

/// Takes a building or decoration off the station into its owner's storage, while that has room.
class StationBuildableToStoreCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<StationBuildableToStoreCommand>& c) {
        c.path("duzeva.game.controller.station.buildable.StationBuildableToStoreCommand")
            .inject(&StationBuildableToStoreCommand::_event)
            .inject(&StationBuildableToStoreCommand::_context)
            .inject(&StationBuildableToStoreCommand::_stationModel)
            .inject(&StationBuildableToStoreCommand::_storageModel)
            .inject(&StationBuildableToStoreCommand::_connectionService)
            .inject(&StationBuildableToStoreCommand::_guiService);
    }

    void execute() override {
        const auto station = requireStation(*_stationModel, _event->stationUId);
        const std::string owner = itemOwner(*station);
        // No owner means no storage to put the item in, so the item stays on the station.
        if (owner.empty()) {
            logger()->warn("From this station can't store buildable object to storage. {0}", {station->toString()});
            return;
        }
        const auto storage = _storageModel->getStorage(owner);
        // An item needs one free place: with 19 of 20 used it still fits, with 20 of 20 it
        // doesn't. Checked before the removal, so that an item without room stays on the station.
        if (storage->capacityUsed() >= storage->capacity()) {
            _context->dispatch(BuildablePlacementEvent::createFinish(true, nullptr));
            // A full storage leads to the shop's extensions, except on a contractor's station,
            // where the player just gets a message.
            if (station->stationType() != StationType::CONTRACTOR) {
                _context->dispatch(make<ShopOpenExtensionEvent>(ShopOpenExtensionEvent::OPEN_SHOP_NEW_EXTENSIONS,
                                                                STORAGE_EXTENSION_TYPE));
            } else {
                _guiService->showNewDialog(DialogId::ALERT, AlertData::createError(text("STM05"), text("STM05")));
            }
            return;
        }
        _context->dispatch(BuildablePlacementEvent::createFinish(false, nullptr));
        // Works from the type and id in the event itself; the buying, placing, moving and selling
        // commands read them from the placement data.
        const auto definition = removeBuildableFromStation(_event->stationUId, _event->objectTypeId, _event->objectId);
        // Null when the item was not found or its type can't be stored. Stopping here keeps the
        // storage from gaining an item that never left the station.
        if (!definition) {
            return;
        }
        // Comes after the removal, so an item that goes into storage no longer stands on the
        // station. The server is told last.
        returnToStorage(*_storageModel, owner, definition);
        _connectionService->addTask(
            make<MoveItemToStorageTask>(_event->objectTypeId, _event->objectId, station->stationId()));
    }

private:
    // Takes the item off the station and returns its definition, which is what the storage needs.
    // Flags fall into the refused types: they can be sold but not stored.
    Ref<BuildableDefinition> removeBuildableFromStation(const std::string& stationUid, const std::string& objectType,
                                                        const std::string& objectId) {
        Ref<BuildableVO> removed;
        if (objectType == ObjectType::BUILDING) {
            removed = _stationModel->removeBuilding(stationUid, objectId);
        } else if (objectType == ObjectType::DECORATION) {
            removed = _stationModel->removeDecoration(stationUid, objectId);
        } else {
            logger()->warn("This object can't store to storage. objectType: {0}", {objectType});
            return nullptr;
        }
        return removed ? removed->definition() : nullptr;
    }

    static Ref<core::ILogger> logger() { return core::Logger::getLogger(classOf<StationBuildableToStoreCommand>()); }

    Ref<StationBuildableEvent> _event;
    Ref<core::IApplicationContext> _context;
    Ref<IStationModel> _stationModel;
    Ref<IStorageModel> _storageModel;
    Ref<IConnectionService> _connectionService;
    Ref<IGUIService> _guiService;
};

/// Sells an item that stands on the station, once the player has confirmed it.
class StationBuildableToSellCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<StationBuildableToSellCommand>& c) {
        c.path("duzeva.game.controller.station.buildable.StationBuildableToSellCommand")
            .inject(&StationBuildableToSellCommand::_event)
            .inject(&StationBuildableToSellCommand::_stationModel)
            .inject(&StationBuildableToSellCommand::_storageModel)
            .inject(&StationBuildableToSellCommand::_materialsModel)
            .inject(&StationBuildableToSellCommand::_connectionService)
            .inject(&StationBuildableToSellCommand::_guiService)
            .inject(&StationBuildableToSellCommand::_context);
    }

    void execute() override {
        const auto& dto = _event->buildableDTO;
        // A new item does not stand on the station yet, so there is nothing to sell and no dialog
        // opens.
        if (dto->getIsNew()) {
            logger()->warn("Can't sell: {0}", {dto->getDefId()});
            return;
        }
        const auto responder = _guiService->showNewDialog(DialogId::SELL_BUILDABLE_FROM_STATION, dto);
        responder->onAction().addOnce(bound(this, &StationBuildableToSellCommand::onSellDialogResponse));
        // The answer comes after execute has returned. Detaining keeps the command, with its event
        // and models, alive for the callback; onSellDialogResponse undoes it.
        _context->detain(this);
    }

private:
    void onSellDialogResponse(ActionResponder*, std::string action) {
        // Released first, before the answer is looked at, so that neither branch can leave the
        // command detained. The callback is added for one answer, so each detain meets one
        // release.
        _context->release(this);
        // Any answer other than yes counts as a refusal and finishes the placement as called off.
        if (action == ActionResponder::ACTION_YES) {
            sellItemFromStation(_event->stationUId, _event->buildableDTO);
            return;
        }
        _context->dispatch(BuildablePlacementEvent::createFinish(true, nullptr));
    }

    void sellItemFromStation(const std::string& stationUid, BuildableDTO* dto) {
        const auto station = _stationModel->getStation(stationUid);
        // Looked up now and not before the dialog, as the station may have changed while it was
        // open. If the station or the item is gone, no gold is paid and no task is queued.
        const auto item = station ? station->getBuildable(dto->getObjTypeId(), dto->id) : nullptr;
        if (!item) {
            return;
        }
        const std::string owner = itemOwner(*station);
        // Checked before the first change: without an owner nobody could receive the gold, so the
        // item stays.
        if (owner.empty()) {
            logger()->error("Can't sell buildable object from this station {0}", {station->toString()});
            return;
        }
        const auto& definition = item->definition();
        // Contract rewards and gifts on a contractor's station were never listed in the owner's storage.
        if (_storageModel->getStorageItem(owner, dto->getObjTypeId(), definition->id())) {
            // Takes one copy off the register that buying and gift placement add to, so a sold
            // item no longer counts as owned.
            _storageModel->removeItemFromRegister(owner, dto->getObjTypeId(), definition->id(), 1);
        }
        const double sellPrice = definition->sellPrice();
        // The gold goes to the station's owner, so on a contractor's station it need not be the
        // player's own.
        _materialsModel->addMaterial(owner, MaterialId::GOLD, sellPrice);
        // Carries the same gold that was just added, so the amount shown and the amount paid come
        // from one value.
        _context->dispatch(BuildablePlacementEvent::createFinish(
            false, MaterialsAndXpLoad::createWithOneMaterial(MaterialId::GOLD, sellPrice)));
        const std::string& type = dto->getObjTypeId();
        // The three types match those that can be bought and placed. The item is taken off by its
        // own id, so other copies of the same definition stay.
        if (type == ObjectType::BUILDING) {
            _stationModel->removeBuilding(stationUid, dto->id);
        } else if (type == ObjectType::DECORATION) {
            _stationModel->removeDecoration(stationUid, dto->id);
        } else if (type == ObjectType::FLAG) {
            _stationModel->removeFlag(stationUid, dto->id);
        }
        // Queued after the local sale is complete; the type and id let the server find the same
        // item.
        _connectionService->addTask(make<SellItemFromStation>(station->stationId(), type, dto->id));
    }

    static Ref<core::ILogger> logger() { return core::Logger::getLogger(classOf<StationBuildableToSellCommand>()); }

    Ref<StationBuildableEvent> _event;
    Ref<IStationModel> _stationModel;
    Ref<IStorageModel> _storageModel;
    Ref<IMaterialsModel> _materialsModel;
    Ref<IConnectionService> _connectionService;
    Ref<IGUIService> _guiService;
    Ref<core::IApplicationContext> _context;
};

} // namespace

// Binds each action to its command. BuyBuildableEvent::BUY comes from the shop and starts a
// placement, while BUILDABLE_BUY comes with the confirmed places and completes the purchase; the
// two are easy to mix up. The other actions share one event class and are told apart by its type.
void registerBuildables(core::IApplicationContext& context) {
    using Event = StationBuildableEvent;
    context.mapCommand<BuyBuildableEvent, BuyBuildableFromShopCommand>(BuyBuildableEvent::BUY);
    context.mapCommand<Event, StationBuildableBuyCommand>(Event::BUILDABLE_BUY);
    context.mapCommand<Event, StationBuildablePlaceCommand>(Event::BUILDABLE_PLACE);
    context.mapCommand<Event, StationBuildableMoveCommand>(Event::BUILDABLE_MOVE);
    context.mapCommand<Event, StationBuildableCancelCommand>(Event::BUILDABLE_CANCEL);
    context.mapCommand<Event, StationBuildableToStoreCommand>(Event::BUILDABLE_STORE);
    context.mapCommand<Event, StationBuildableToSellCommand>(Event::BUILDABLE_SELL);
}

} // namespace duzeva::game
