/*
 * Applies station looks, the effects of gained extensions and hyperloop refits to the station,
 * storage and player models. Three commands answer extension events, and a fourth passes on a
 * refit that the player already holds. The update command also feeds the added command: after
 * adding a refit it dispatches EXTENSION_ADDED, to which the added command is mapped. That command
 * has no branch for a refit, so the refit's value reaches the station model only through the
 * direct calls to updateHyperLoopRefitValue.
 */
#include "game/controller/extensions/ExtensionCommands.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/tasks/ITask.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/core/connection/IConnectionService.h"
#include "game/definitions/ExtensionDefinition2.h"
#include "game/definitions/RailType.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/PlayerBonuses.h"
#include "game/model/station/ExtensionData.h"
#include "game/model/station/ExtensionEvents.h"
#include "game/model/station/ExtensionModel.h"
#include "game/model/station/IExtensionsModel.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationExtensionType.h"
#include "game/model/station/StationType.h"
#include "game/model/station/StationVO.h"
#include "game/model/storage/IStorageModel.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"

#include <array>

namespace duzeva::game {
namespace {

// The two refit kinds work against each other: an extension affecting the first adds a hyperloop
// refit, and one affecting the second takes back a level of the refit that is held.
constexpr const char* HYPERLOOP_REFIT = "hyperloop_refit";
constexpr const char* RAIL_REFIT = "rail_refit";

/// An extension's number at its level. A value that is no number counts as 0.
int number(const std::string& text) {
    return static_cast<int>(parseInt(text).value_or(0));
}

// Compares the whole text, so "buildline_width_4" is not caught by a list that stops at
// "buildline_width_3".
bool isOneOf(const std::string& kind, std::initializer_list<const char*> kinds) {
    for (const char* candidate : kinds) {
        if (kind == candidate) {
            return true;
        }
    }
    return false;
}

// The station goes by its stationId here, not by the uid with which the station model looks it up.
class ActivateStationExtension final : public core::ITask {
public:
    ActivateStationExtension(std::string stationId, std::string extensionDefinitionId)
        : _stationId(std::move(stationId)), _extensionDefinitionId(std::move(extensionDefinitionId)) {}

    std::string module() const override { return ModuleName::EXTENSION; }
    std::string action() const override { return "set_station_active_extension"; }
    Value params() const override {
        return Value::map({{"station_id", _stationId}, {"def_id", _extensionDefinitionId}});
    }

private:
    std::string _stationId;
    std::string _extensionDefinitionId;
};

/// Puts a theme, day part or weather on the station that it belongs to. Only a choice made in storage is news to the
/// server; a bought or rewarded look is applied here alone.
class ActivateStationExtensionCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ActivateStationExtensionCommand>& c) {
        c.path("duzeva.game.controller.extension.ActivateStationExtensionCommand")
            .inject(&ActivateStationExtensionCommand::_event)
            .inject(&ActivateStationExtensionCommand::_stationModel)
            .inject(&ActivateStationExtensionCommand::_connectionService);
    }

    // An event without a context or an extension changes nothing. The context then decides which
    // station gets the look and whether the server is told.
    void execute() override {
        const auto& extension = _event->extensionData;
        if (!_event->stationExtensionContext || !extension) {
            return;
        }
        const auto type = parseFromExtension(extension->def());
        const std::string value = extension->getValue();
        const bool players = _event->ownerId == ObjectType::PLAYER;
        switch (*_event->stationExtensionContext) {
        // A reward goes to its owner's station, whichever station is current: the main one for the
        // player, otherwise the station of the contractor whose id is the owner id.
        case StationExtensionContext::REWARD:
            _stationModel->setStationExtension(players ? _stationModel->getPlayerMainStationUid()
                                                       : _stationModel->getContractorStationUid(_event->ownerId),
                                               type, value);
            return;
        // A bought look goes on the current station, and only if both the look and that station
        // are the player's. While a contractor's station is shown, nothing is applied.
        case StationExtensionContext::SHOP:
            if (players && currentIsPlayers()) {
                _stationModel->setStationExtension(_stationModel->currentStationUid(), type, value);
            }
            return;
        // Follows the same condition as the shop, and adds the task that tells the server of the
        // choice.
        case StationExtensionContext::STORAGE:
            if (players && currentIsPlayers()) {
                _stationModel->setStationExtension(_stationModel->currentStationUid(), type, value);
                // Used without a null check because currentIsPlayers has just found a station
                // under this uid.
                const auto station = _stationModel->getStation(_stationModel->currentStationUid());
                _connectionService->addTask(
                    make<ActivateStationExtension>(station->stationId(), extension->getOldDefId()));
            }
            return;
        }
    }

private:
    // A current uid for which the model has no station counts as not the player's.
    bool currentIsPlayers() const {
        const auto station = _stationModel->getStation(_stationModel->currentStationUid());
        return station && station->stationType() == StationType::PLAYER;
    }

    Ref<StationExtensionEvent> _event;
    Ref<IStationModel> _stationModel;
    Ref<IConnectionService> _connectionService;
};

/// Applies each effect of a gained extension to its owner.
class AddedExtensionCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<AddedExtensionCommand>& c) {
        c.path("duzeva.game.controller.extension.AddedExtensionCommand")
            .inject(&AddedExtensionCommand::_event)
            .inject(&AddedExtensionCommand::_storageModel)
            .inject(&AddedExtensionCommand::_playerModel)
            .inject(&AddedExtensionCommand::_stationModel);
    }

    void execute() override {
        if (!_event->extension) {
            return;
        }
        // An extension may affect several kinds; each is applied in turn with the same owner and
        // the same value.
        for (const auto& kind : _event->extension->def()->affecting()) {
            applyAffectingType(_event->ownerId, kind, *_event->extension);
        }
    }

private:
    // The first matching branch wins. Some kinds treat the player and a contractor differently,
    // and those in applyPlayerOnly are dropped for a contractor.
    void applyAffectingType(const std::string& owner, const std::string& kind, const ExtensionData& extension) {
        const bool players = owner == ObjectType::PLAYER;
        const int value = number(extension.getValue());
        const int stationIndex = extension.def()->stationIndex();
        const auto& bonuses = PlayerBonuses::instance;
        if (isOneOf(kind, {"storage_size", "storage_size_bonus"})) {
            _storageModel->incrementStorageCapacity(owner, value);
        } else if (kind == "building_discount") {
            // The discount and dispatch updates are given neither the value nor the owner, so they
            // run the same way for whoever gained the extension.
            bonuses->updateBuildingPriceMultiplier();
        } else if (kind == "flag_discount") {
            // Flags get their discount at once, as buildings and mystery depots do.
            bonuses->updateFlagPriceMultiplier();
        } else if (kind == "mystery_depot_discount") {
            bonuses->updateMysteryDepotPriceMultiplier();
        } else if (kind == "dispatch_multiplier") {
            bonuses->updateDispatchMultiplier();
        } else if (isOneOf(kind, {"buildline_width", "buildline_width_1", "buildline_width_2", "buildline_width_3"})) {
            if (players) {
                _stationModel->incrementPlayerStationWidth(stationIndex, value);
            } else {
                // A contractor's width is set, not raised, so it takes the final value where the
                // player's takes the step. With a value of 2 and a final value of 10, the player's
                // station is widened by 2, while the contractor's is set to 10.
                _stationModel->setContractorStationWidth(owner, number(extension.getFinalValue()));
            }
        } else if (isOneOf(kind, {"buildline_count", "buildline_count_1", "buildline_count_2", "buildline_count_3"})) {
            if (players) {
                _stationModel->incrementPlayerStationBuildlineCount(stationIndex, value);
            } else {
                // Unlike the width, the contractor's count is raised by the same step as the
                // player's, though without a station index.
                _stationModel->incrementContractorStationBuildlineCount(owner, value);
            }
        } else if (const char* rail = railType(kind)) {
            // The rail type is not null here. Rails are added without a station index:
            // "maglev_rail_count" with a value of 1 passes MAGLEV and 1 for the player, and the
            // owner id besides for a contractor.
            if (players) {
                _stationModel->incrementPlayerStationsRails(rail, value);
            } else {
                _stationModel->incrementContractorStationsRails(owner, rail, value);
            }
        } else if (kind == "allow_destination") {
            _playerModel->addDestinationVariant(value);
        } else if (players) {
            // Reached only by kinds that no branch above has taken.
            applyPlayerOnly(kind, value);
        }
    }

    // Null means that the kind is not about rails, which lets the caller use the result as the
    // condition of its branch.
    static const char* railType(const std::string& kind) {
        if (kind == "rail_count") {
            return RailType::CASSIC;
        }
        if (kind == "maglev_rail_count") {
            return RailType::MAGLEV;
        }
        if (kind == "hyperloop_rail_count") {
            return RailType::HYPERLOOP;
        }
        return nullptr;
    }

    // A kind ending in "_bonus" raises the same count as its plain form. A kind that matches
    // nothing, such as "hyperloop_refit", is passed over without a log entry.
    void applyPlayerOnly(const std::string& kind, int value) {
        if (isOneOf(kind, {"train_slots_count_depot", "train_slots_count_depot_bonus"})) {
            _playerModel->incrementSlotsCountDepot(value);
        } else if (isOneOf(kind, {"train_slots_count_local", "train_slots_count_local_bonus"})) {
            _playerModel->incrementSlotsCountLocal(value);
        } else if (isOneOf(kind, {"train_slots_count_it", "train_slots_count_it_bonus"})) {
            _playerModel->incrementSlotsCountInternational(value);
        } else if (kind == "int_train_acceptors") {
            _playerModel->incrementInternationalTrainAcceptors(value);
        }
    }

    Ref<ExtensionsModelEvent> _event;
    Ref<IStorageModel> _storageModel;
    Ref<IPlayerModel> _playerModel;
    Ref<IStationModel> _stationModel;
};

/// Carries out a hyperloop refit, or takes one level of it back.
class UpdateExtensionCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<UpdateExtensionCommand>& c) {
        c.path("duzeva.game.controller.extension.UpdateExtensionCommand")
            .inject(&UpdateExtensionCommand::_context)
            .inject(&UpdateExtensionCommand::_event)
            .inject(&UpdateExtensionCommand::_stationModel)
            .inject(&UpdateExtensionCommand::_extensionsModel);
    }

    void execute() override {
        const auto& extension = _event->extension;
        if (!extension) {
            return;
        }
        // Adding is tested first, so an extension that affected both kinds would add a refit and
        // take none back. One that affects neither is ignored.
        if (extension->def()->isAffecting(HYPERLOOP_REFIT)) {
            addHyperloopRefit(*extension);
        } else if (extension->def()->isAffecting(RAIL_REFIT)) {
            removeHyperloopRefit();
        }
    }

private:
    // Throws instead of returning null, so the callers use the result unchecked.
    Ref<ExtensionModel> ownerExtensions() const {
        const auto model = _extensionsModel->getExtensionModel(_event->ownerId);
        if (!model) {
            throw Exception("No extensions of the owner " + _event->ownerId);
        }
        return model;
    }

    void addHyperloopRefit(ExtensionData& extension) {
        // This comes first because it throws for an owner without extensions, in which case
        // neither the station value changes nor an event goes out. It also means that listeners to
        // the event find the extension in the model.
        ownerExtensions()->addExtension(&extension);
        _stationModel->updateHyperLoopRefitValue(extension.def()->stationIndex(), number(extension.getFinalValue()));
        const auto added = make<ExtensionsModelEvent>(ExtensionsModelEvent::EXTENSION_ADDED, _event->ownerId);
        // The event must carry the extension, since AddedExtensionCommand does nothing without
        // one.
        added->extension = &extension;
        _context->dispatch(added);
    }

    void removeHyperloopRefit() {
        const auto extensions = ownerExtensions();
        const auto held = extensions->getExtensionsAffecting(HYPERLOOP_REFIT);
        if (held.empty()) {
            core::Logger::getLogger(classOf<UpdateExtensionCommand>())->warn("No hyperloop refit to take back");
            return;
        }
        // Copied, not bound by reference, because the removal below may change the model's list
        // while refit is still read afterwards for its station index. Only the first refit held is
        // taken back.
        const auto refit = held.front();
        // Stays 0 when the last level goes. A refit at level 1 is removed and the station gets 0;
        // one at level 3 drops to level 2 and the station gets the final value read there.
        int value = 0;
        if (refit->level() == 1) {
            extensions->removeAffectingExtension(HYPERLOOP_REFIT);
        } else {
            // The level is lowered before the final value is read, so that the value belongs to
            // the new level.
            refit->setLevel(refit->level() - 1);
            value = number(refit->getFinalValue());
        }
        _stationModel->updateHyperLoopRefitValue(refit->def()->stationIndex(), value);
        // Sent as a change, not as an addition, so AddedExtensionCommand does not run for a refit
        // that was taken back.
        _context->dispatch(make<ExtensionsModelEvent>(ExtensionsModelEvent::EXTENSION_CHANGED, _event->ownerId));
    }

    Ref<core::IApplicationContext> _context;
    Ref<ExtensionsModelEvent> _event;
    Ref<IStationModel> _stationModel;
    Ref<IExtensionsModel> _extensionsModel;
};

} // namespace

void InitializeHyperllopRefitCommand::describe(ClassBuilder<InitializeHyperllopRefitCommand>& c) {
    c.path("duzeva.game.controller.extension.InitializeHyperllopRefitCommand")
        .inject(&InitializeHyperllopRefitCommand::_extensionsModel)
        .inject(&InitializeHyperllopRefitCommand::_stationModel);
}

// Passes the final value of a refit that the player already holds to the station model. A player
// without extensions or without a refit is a normal case here and ends quietly, whereas
// UpdateExtensionCommand throws for an owner without extensions.
void InitializeHyperllopRefitCommand::execute() {
    const auto extensions = _extensionsModel->getExtensionModel(ObjectType::PLAYER);
    if (!extensions) {
        return;
    }
    const auto& refits = extensions->getExtensionsAffecting(HYPERLOOP_REFIT);
    if (refits.empty()) {
        return;
    }
    // The first refit stands for the player's, the same choice that removeHyperloopRefit makes.
    const auto& refit = refits.front();
    // Only this call passes the last argument; the two in UpdateExtensionCommand leave it at its
    // default.
    _stationModel->updateHyperLoopRefitValue(refit->def()->stationIndex(), number(refit->getFinalValue()), true);
}

// EXTENSION_ADDED and EXTENSIONS_UPDATE share one event class, so the type string alone decides
// which command runs.
void registerExtensions(core::IApplicationContext& context) {
    context.mapCommand<StationExtensionEvent, ActivateStationExtensionCommand>(StationExtensionEvent::ACTIVATE);
    context.mapCommand<ExtensionsModelEvent, AddedExtensionCommand>(ExtensionsModelEvent::EXTENSION_ADDED);
    context.mapCommand<ExtensionsModelEvent, UpdateExtensionCommand>(ExtensionsModelEvent::EXTENSIONS_UPDATE);
}

} // namespace duzeva::game
