/*
 * Carries out what the player does to whole buildlines, the change of the current station, the
 * expiry of a flag and the change of country. Each command changes the local models itself and,
 * except for the change of station, queues a task that tells the server. The two buildline
 * commands work in two steps: execute checks the station and opens a prompt, and the dialog
 * handler makes the change on a yes, using the fields that execute filled. The registration at the
 * end maps the events to the commands.
 */
#include "game/controller/station/StationCommands.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/tasks/ITask.h"
#include "game/controller/buildables/StationOwner.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/BuildableDefinition.h"
#include "game/definitions/LocationDefinition.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/leaderboard/ILeaderBoardModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/station/BuildableEvents.h"
#include "game/model/station/BuildableVO.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/station/StationType.h"
#include "game/model/station/StationVO.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/storage/StorageVO.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {
namespace {

// Shorthand for a localized text, whose placeholders take the given values.
std::string text(const std::string& key, const std::vector<Value>& values = {}) {
    return StaticContext::getLocalization()->getString(key, values);
}

/// The player calls the platform's buildline "P", and the others by their number.
std::string buildlineLabel(int buildline) {
    return buildline == 0 ? "P" : std::to_string(buildline);
}

// Reports new positions of objects of one type in a station. The items map each object's id to its
// new x, as AlignBuildlineCommand gathers them.
class MoveBuildablesTask final : public core::ITask {
public:
    MoveBuildablesTask(std::string stationId, std::string objectTypeId, Value items)
        : _stationId(std::move(stationId)), _objectTypeId(std::move(objectTypeId)), _items(std::move(items)) {}

    std::string module() const override { return ModuleName::STATION; }
    std::string action() const override { return "move_station_objects"; }
    Value params() const override {
        return Value::map({{"station_id", _stationId}, {"items", _items}, {"type", _objectTypeId}});
    }

private:
    std::string _stationId;
    std::string _objectTypeId;
    Value _items;
};

// Reports objects that went from a station into storage. Buildings and decorations travel as two
// separate texts of ids joined by commas, and either one may be empty.
class MoveItemsToStorageTask final : public core::ITask {
public:
    MoveItemsToStorageTask(std::string stationId, std::string buildingIds, std::string decorationIds,
                           std::string contractorId)
        : _stationId(std::move(stationId)),
          _buildingIds(std::move(buildingIds)),
          _decorationIds(std::move(decorationIds)),
          _contractorId(std::move(contractorId)) {}

    std::string module() const override { return ModuleName::STATION; }
    std::string action() const override { return "move_objects_to_storage"; }
    Value params() const override {
        // An empty contractor id goes out as a null value and not as an empty text. That is the
        // case for stations that belong to no contractor.
        return Value::map({{"station_id", _stationId},
                           {"building_ids", _buildingIds},
                           {"decoration_ids", _decorationIds},
                           {"contractor_def_id", _contractorId.empty() ? Value() : Value(_contractorId)}});
    }

private:
    std::string _stationId;
    std::string _buildingIds;
    std::string _decorationIds;
    std::string _contractorId;
};

// Names the flag by the id of the placed object, not by that of its definition.
class FlagExpiredTask final : public core::ITask {
public:
    FlagExpiredTask(std::string stationId, std::string flagId)
        : _stationId(std::move(stationId)), _flagId(std::move(flagId)) {}

    std::string module() const override { return ModuleName::STATION; }
    std::string action() const override { return "flag_expired"; }
    Value params() const override { return Value::map({{"station_id", _stationId}, {"flag_id", _flagId}}); }

private:
    std::string _stationId;
    std::string _flagId;
};

/// Packs the buildings of one buildline against the left or the right end of the station, once the player agrees.
/// Their order stays, and the gaps between them close.
class AlignBuildlineCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<AlignBuildlineCommand>& c) {
        c.path("duzeva.game.controller.station.AlignBuildlineCommand")
            .inject(&AlignBuildlineCommand::_context)
            .inject(&AlignBuildlineCommand::_event)
            .inject(&AlignBuildlineCommand::_stationModel)
            .inject(&AlignBuildlineCommand::_contractorsModel)
            .inject(&AlignBuildlineCommand::_connectionService)
            .inject(&AlignBuildlineCommand::_guiService);
    }

    void execute() override {
        _selectedBuildline = _event->selectedBuildline;
        // One command serves both alignment events, and the event's type is what sets the
        // direction.
        _alignRight = _event->type == StationEvent::ALIGN_RIGHT;
        _station = _stationModel->getStation(_event->stationUid);
        // The station is tested first because mayAlign reads it. A refusal is silent: no prompt
        // and no message.
        if (!_station || !mayAlign() || !_stationModel->inEditMode() ||
            _selectedBuildline == StationEvent::NO_BUILDLINE) {
            return;
        }
        // The finish event goes out before the prompt opens, so it is sent whether or not the
        // player then agrees.
        _context->dispatch(BuildablePlacementEvent::createFinish(true, nullptr));
        // Direction and buildline are both named in the question; for buildline 0 the label is P,
        // for buildline 2 it is 2.
        const std::string message = text(_alignRight ? "HUD61" : "HUD62", {buildlineLabel(_selectedBuildline)});
        _guiService->showNewDialog(DialogId::ALERT, AlertData::createPrompt(message, text("HUD64")))
            ->onAction()
            .addOnce(bound(this, &AlignBuildlineCommand::onDialogResponse));
    }

private:
    // The player's own stations may always be aligned, a contractor's only once that contractor is
    // finished. Other station types, a missing contractors model and an unknown contractor all
    // count as no.
    bool mayAlign() const {
        if (_station->stationType() == StationType::PLAYER) {
            return true;
        }
        if (_station->stationType() != StationType::CONTRACTOR || !_contractorsModel) {
            return false;
        }
        const auto contractor = _contractorsModel->getContractor(_station->contractorId());
        return contractor && contractor->isFinished();
    }

    void onDialogResponse(ActionResponder*, std::string action) {
        if (action != ActionResponder::ACTION_YES) {
            return;
        }
        // Right to left by x.
        const auto buildings = _station->getSortedBuildings(_selectedBuildline);
        // Positions are measured from the middle of the station, so its ends lie at minus and plus
        // this value. The division drops a remainder: a width of 1001 gives 500.
        const int halfWidth = _station->width() / 2;
        // Collects just the buildings whose position really changed, as id and new x.
        const Value moved = Value::map();
        const auto place = [&](const BuildingVO& building, int x) {
            // A building already in its place is neither updated nor reported, so aligning a
            // packed line again sends nothing.
            if (building.x() == x) {
                return;
            }
            // The plane index is passed back unchanged; only x moves.
            _station->updateBuilding(building.id(), x, building.planeIndex());
            moved.set(building.id(), x);
        };
        if (_alignRight) {
            // The rightmost building comes first. As x is a building's left edge, its width is
            // taken off before it is placed. With a half width of 500 and widths of 100 and 200
            // from the right, the buildings go to 400 and 200.
            int cursor = halfWidth;
            for (const auto& building : buildings) {
                cursor -= building->definition()->contentWidth();
                place(*building, cursor);
            }
        } else {
            // The list is walked backwards to begin with the leftmost building, and here the width
            // is added after placing. The same two buildings go to -500 for the one 200 wide and
            // to -300 for the one 100 wide, so their order is kept.
            int cursor = -halfWidth;
            for (auto it = buildings.rbegin(); it != buildings.rend(); ++it) {
                place(**it, cursor);
                cursor += (*it)->definition()->contentWidth();
            }
        }
        // Done once after the whole line is placed, so the grids are computed from the final
        // positions and not from a half-moved line.
        _station->recalculateGrids();
        // The server hears of the move in a single task for the whole line, or not at all when
        // nothing moved.
        if (moved.size() > 0) {
            _connectionService->addTask(make<MoveBuildablesTask>(_station->stationId(), ObjectType::BUILDING, moved));
        }
    }

    Ref<core::IApplicationContext> _context;
    Ref<StationEvent> _event;
    Ref<IStationModel> _stationModel;
    Ref<IContractorsModel> _contractorsModel;
    Ref<IConnectionService> _connectionService;
    Ref<IGUIService> _guiService;
    // Set by execute and read again when the dialog answers, like the buildline and the station
    // below.
    bool _alignRight = false;
    int _selectedBuildline = 0;
    Ref<StationVO> _station;
};

/// Takes every building and decoration of one buildline into storage, once the player agrees. One free place is
/// enough for the whole line.
class BuildlineToStorageCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<BuildlineToStorageCommand>& c) {
        c.path("duzeva.game.controller.station.BuildlineToStorageCommand")
            .inject(&BuildlineToStorageCommand::_event)
            .inject(&BuildlineToStorageCommand::_stationModel)
            .inject(&BuildlineToStorageCommand::_storageModel)
            .inject(&BuildlineToStorageCommand::_connectionService)
            .inject(&BuildlineToStorageCommand::_guiService)
            .inject(&BuildlineToStorageCommand::_context);
    }

    void execute() override {
        _selectedBuildline = _event->selectedBuildline;
        _station = _stationModel->getStation(_event->stationUid);
        // Unlike alignment, this has no test of the contractor's progress; the owner found below
        // decides whether the station's items can be stored.
        if (!_station || !_stationModel->inEditMode() || _selectedBuildline == StationEvent::NO_BUILDLINE) {
            return;
        }
        // Sent before the storage is examined, so it goes out even when the command then stops for
        // want of an owner or of space.
        _context->dispatch(make<StationBuildableEvent>(StationBuildableEvent::BUILDABLE_CANCEL));
        _storageId = itemOwner(*_station);
        // An empty owner means that the station's items have no storage to go to. The command then
        // logs a warning and shows the player nothing.
        if (_storageId.empty()) {
            logger()->warn("From this station can't store buildable object to storage. {0}", {_station->toString()});
            return;
        }
        const auto storage = _storageModel->getStorage(_storageId);
        // Only a completely full storage is refused. With a capacity of 50, 50 used leaves 0 and
        // brings up the error, while 49 used leaves 1 and lets a line of ten items through.
        if (storage->capacity() - storage->capacityUsed() < 1) {
            _guiService->showNewDialog(DialogId::ALERT, AlertData::createError(text("STM05"), text("STM05")));
            return;
        }
        const auto prompt = AlertData::createPrompt(text("HUD43"), text("HUD42", {buildlineLabel(_selectedBuildline)}));
        _guiService->showNewDialog(DialogId::ALERT, prompt)
            ->onAction()
            .addOnce(bound(this, &BuildlineToStorageCommand::onDialogResponse));
    }

private:
    void onDialogResponse(ActionResponder*, std::string action) {
        if (action != ActionResponder::ACTION_YES) {
            return;
        }
        // The items leave the station first, and the returned list is what the storage and the
        // task are filled from. An item missing from it would be neither stored nor reported.
        const auto removed = _stationModel->removeAllFromBuildline(_station->uniqueId(), _selectedBuildline);
        // An empty buildline ends here, without a grid update or a task.
        if (removed.empty()) {
            return;
        }
        // The grids must follow the removal, since they still reflect the items that have just
        // been taken away.
        _station->recalculateGrids();
        std::string buildingIds;
        std::string decorationIds;
        for (const auto& item : removed) {
            const auto& definition = item->definition();
            // Items that the storage never listed, such as a contract's rewards, are registered on the way in.
            returnToStorage(*_storageModel, _storageId, definition);
            // Anything that is not a building is counted as a decoration. The reference picks
            // which of the two lists the next line extends.
            std::string& ids = definition->objectTypeId() == ObjectType::BUILDING ? buildingIds : decorationIds;
            // The comma goes in front of every id but the first, so ids 12 and 15 become 12,15
            // with none at either end.
            ids += (ids.empty() ? "" : ",") + item->id();
        }
        // Left empty for all other station types, which the task then turns into a null value.
        const std::string contractorId =
            _station->stationType() == StationType::CONTRACTOR ? _station->contractorId() : std::string();
        _connectionService->addTask(
            make<MoveItemsToStorageTask>(_station->stationId(), buildingIds, decorationIds, contractorId));
    }

    static Ref<core::ILogger> logger() { return core::Logger::getLogger(classOf<BuildlineToStorageCommand>()); }

    Ref<StationEvent> _event;
    Ref<IStationModel> _stationModel;
    Ref<IStorageModel> _storageModel;
    Ref<IConnectionService> _connectionService;
    Ref<IGUIService> _guiService;
    Ref<core::IApplicationContext> _context;
    // This field and the two below are filled by execute and used by the dialog handler, so the
    // answer applies to the line, station and storage that the prompt was opened for.
    int _selectedBuildline = 0;
    Ref<StationVO> _station;
    std::string _storageId;
};

// Makes the station named in the event the current one. The change is left to the model, and no
// task is queued here.
class ChangeCurrentStationCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ChangeCurrentStationCommand>& c) {
        c.path("duzeva.game.controller.station.ChangeCurrentStationCommand")
            .inject(&ChangeCurrentStationCommand::_event)
            .inject(&ChangeCurrentStationCommand::_stationModel);
    }

    void execute() override { _stationModel->changeCurrentStation(_event->stationUid); }

private:
    Ref<StationEvent> _event;
    Ref<IStationModel> _stationModel;
};

/// Settles a flag whose time ran out: it no longer counts as the player's, and the server is told.
class FlagExpiredCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<FlagExpiredCommand>& c) {
        c.path("duzeva.game.controller.station.FlagExpiredCommand")
            .inject(&FlagExpiredCommand::_event)
            .inject(&FlagExpiredCommand::_stationModel)
            .inject(&FlagExpiredCommand::_storageModel)
            .inject(&FlagExpiredCommand::_connectionService);
    }

    void execute() override {
        const auto station = _stationModel->getStation(_event->stationUid);
        // Without the station there is no server id to report, so neither the register nor the
        // server is touched.
        if (!station) {
            logger()->warn("No station for an expired flag: {0}", {_event->stationUid});
            return;
        }
        // The register counts flags by definition, whereas the task below names the single placed
        // flag by its object id.
        const std::string& definitionId = _event->buildable->definition()->id();
        // A flag that the storage never listed must still be reported, or it expires again at every start.
        if (_storageModel->getStorageItem(ObjectType::PLAYER, _event->objectTypeId, definitionId)) {
            // Takes off one, so other flags of the same definition stay registered as the
            // player's.
            _storageModel->removeItemFromRegister(ObjectType::PLAYER, _event->objectTypeId, definitionId, 1);
        } else {
            logger()->warn("The storage does not list the expired flag {0}", {definitionId});
        }
        // Placed after the branch, so both cases reach it.
        _connectionService->addTask(make<FlagExpiredTask>(station->stationId(), _event->objectId));
    }

private:
    static Ref<core::ILogger> logger() { return core::Logger::getLogger(classOf<FlagExpiredCommand>()); }

    Ref<StationModelEvent> _event;
    Ref<IStationModel> _stationModel;
    Ref<IStorageModel> _storageModel;
    Ref<IConnectionService> _connectionService;
};

// Reports the player's new country by its ISO code. It holds the definition and reads the code
// when the parameters are asked for.
class LocationChangeTask final : public core::ITask {
public:
    explicit LocationChangeTask(Ref<LocationDefinition> location) : _location(std::move(location)) {}

    std::string module() const override { return ModuleName::PLAYER; }
    std::string action() const override { return "set_location"; }
    Value params() const override { return Value::map({{"location", _location->countryIso()}}); }

private:
    Ref<LocationDefinition> _location;
};

/// Moves the player to another country; the leaderboards, which are by country, are fetched afresh.
class LocationChangeCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<LocationChangeCommand>& c) {
        c.path("duzeva.game.controller.location.LocationChangeCommand")
            .inject(&LocationChangeCommand::_event)
            .inject(&LocationChangeCommand::_connectionService)
            .inject(&LocationChangeCommand::_playerModel)
            .inject(&LocationChangeCommand::_leaderBoardModel);
    }

    void execute() override {
        // The player is moved at once, without waiting for the server's answer.
        _playerModel->setLocation(_event->location);
        // Cleared after the new location is set, so whatever is fetched from here on belongs to
        // the new country.
        _leaderBoardModel->clearAllCache();
        _connectionService->addTask(make<LocationChangeTask>(_event->location));
    }

private:
    Ref<LocationChangeEvent> _event;
    Ref<IConnectionService> _connectionService;
    Ref<IPlayerModel> _playerModel;
    Ref<ILeaderBoardModel> _leaderBoardModel;
};

} // namespace

void registerStation(core::IApplicationContext& context) {
    context.mapCommand<StationEvent, ChangeCurrentStationCommand>(StationEvent::CHANGE_CURRENT_STATION);
    // Both directions lead to the same command, which tells them apart by the event's type; a
    // further direction would need handling there as well as a mapping here.
    context.mapCommand<StationEvent, AlignBuildlineCommand>(StationEvent::ALIGN_LEFT);
    context.mapCommand<StationEvent, AlignBuildlineCommand>(StationEvent::ALIGN_RIGHT);
    context.mapCommand<StationEvent, BuildlineToStorageCommand>(StationEvent::STREET_TO_STORAGE);
    // The expiry arrives as a model event, not as a StationEvent like those above, and the type
    // named here must match the one that the command injects.
    context.mapCommand<StationModelEvent, FlagExpiredCommand>(StationModelEvent::FLAG_EXPIRED);
    context.mapCommand<LocationChangeEvent, LocationChangeCommand>(LocationChangeEvent::CHANGE);
}

} // namespace duzeva::game
