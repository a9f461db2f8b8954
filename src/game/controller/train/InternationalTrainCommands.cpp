/*
 * Carries an international train through its dispatch, the experience paid for it and the
 * unloading at a contractor's station. Three commands, each started by its own event, look up the
 * train, change the local models and queue a task that tells the server of the same step. The
 * models know a train by its uid, while the tasks carry its serverId. Order matters in all of
 * them: checks come before payments, and values that a later step may change are read first.
 */
#include "core/context/IApplicationContext.h"
#include "core/tasks/ITask.h"
#include "game/controller/train/TrainCommandGroups.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/ITDestinationDefinition.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/international/InternationalEvents.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/player/DuzevaPlayerVO.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/station/IStationModel.h"
#include "game/model/train/ITTrainProfitCalculator.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainEvents.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Conversion.h"

#include <cmath>

namespace duzeva::game {
namespace {

// The server's record of a dispatch abroad: who receives the train, what was loaded in total and
// what the receivers get.
class SendITTrainTask final : public core::ITask {
public:
    SendITTrainTask(std::string trainId, std::string itDestinationId, std::int32_t departureSeconds,
                    std::vector<std::string> friendIds, std::vector<std::string> contractorIds,
                    Ref<MaterialsAndXpLoad> trainLoad, Ref<TrainLoad> receiverLoad)
        : _trainId(std::move(trainId)),
          _itDestinationId(std::move(itDestinationId)),
          _departureSeconds(departureSeconds),
          _friendIds(std::move(friendIds)),
          _contractorIds(std::move(contractorIds)),
          _trainLoad(std::move(trainLoad)),
          _receiverLoad(std::move(receiverLoad)) {}

    std::string module() const override { return ModuleName::TRAIN; }
    std::string action() const override { return "send_it"; }
    // Unlike the local send, the server takes this departure in seconds.
    Value params() const override {
        // Friends and contractors travel as two separate lists, and either may be empty.
        return Value::map({{"train_id", _trainId},
                           {"destination_def_id", _itDestinationId},
                           {"departure", _departureSeconds},
                           {"friend_ids", toValue(_friendIds)},
                           {"contractor_ids", toValue(_contractorIds)},
                           {"total_load", _trainLoad->getLoadDynamicMap()},
                           {"receiver_load", _receiverLoad->getLoadDynamicMap()}});
    }

private:
    std::string _trainId;
    std::string _itDestinationId;
    // Whole seconds. The command divides the train's departure by 1000 and drops the rest, so
    // 61999 becomes 61.
    std::int32_t _departureSeconds;
    std::vector<std::string> _friendIds;
    std::vector<std::string> _contractorIds;
    // Both loads are kept by reference and turned into maps only when params is called, so they
    // must not be changed after the task is queued.
    Ref<MaterialsAndXpLoad> _trainLoad;
    Ref<TrainLoad> _receiverLoad;
};

/// Sends a loaded train abroad to friends and contractors: the player pays its tax and its load, and a train that is
/// not yet an international one moves into an international slot first.
class SendITTrainCommand final : public core::ICommand {
public:
    // Declares the members that the context fills in. execute uses all of them without a null
    // test, so a new dependency has to be listed here as well.
    static void describe(ClassBuilder<SendITTrainCommand>& c) {
        c.inject(&SendITTrainCommand::_event)
            .inject(&SendITTrainCommand::_connection)
            .inject(&SendITTrainCommand::_trainsModel)
            .inject(&SendITTrainCommand::_playerModel)
            .inject(&SendITTrainCommand::_materialsModel)
            .inject(&SendITTrainCommand::_guiService)
            .inject(&SendITTrainCommand::_timeService);
    }

    // Runs all checks before the first change, so a refused dispatch costs nothing and leaves the
    // train where it is. A missing train is an error here, not a quiet return.
    void execute() override {
        const auto train = _trainsModel->getTrain(_event->trainId);
        if (!train) {
            throw Exception("No train with this id! " + _event->trainId);
        }
        const std::string chargeMaterialId = train->chargeMaterialId();
        const double owned = _materialsModel->getMaterialAmount(ObjectType::PLAYER, chargeMaterialId);
        // The load may hold the same material in which the tax is charged, so the two are added
        // up. With a tax of 50 and 30 of that material in the load, 80 are needed. A player with
        // 60 passes each check alone, but not this one.
        const double needed = _event->trainLoad->getMaterialAmount(chargeMaterialId) + train->dispatchTax();
        if (owned < needed) {
            // The shown shortfall loses its fraction: 80.5 needed and 60 owned gives 20.
            showShortfall(MaterialsCollection::createWithOneMaterial(chargeMaterialId, std::trunc(needed - owned)));
            return;
        }
        // The rest of the load is checked too: once the tax is paid, a refused removal would lose it.
        if (const auto missing = _materialsModel->getMissingMaterials(ObjectType::PLAYER, _event->trainLoad)) {
            showShortfall(missing);
            return;
        }
        const bool isInternational = train->trainType() == TrainType::IT;
        // A train that is already international has its slots. Another one must fit beside those
        // in use: with 4 slots and 3 occupied, a train of 1 slot goes (4 < 4 is false) and a train
        // of 2 is refused (4 < 5).
        if (!isInternational && _playerModel->duzevaPlayer()->trainSlotsCountIt() <
                                    _trainsModel->numSlotsOccupied(TrainType::IT) + train->slots()) {
            // The server's wording, which is not in the texts.
            _guiService->showNewDialog(DialogId::ALERT,
                                       AlertData::createWarning("Alert", "Not enough empty IT slots."));
            return;
        }
        // From here on nothing is refused by this method. Tax and load are taken separately, and
        // the sum checked above covers both.
        _materialsModel->addMaterial(ObjectType::PLAYER, chargeMaterialId, -train->dispatchTax());
        _materialsModel->removeMaterials(ObjectType::PLAYER, _event->trainLoad);
        if (!isInternational) {
            // The slot move takes whole seconds, so the server time in milliseconds is divided by
            // 1000 and rounded up.
            const auto seconds = static_cast<std::uint32_t>(std::ceil(_timeService->currentServerTime() / 1000));
            // The type change has to precede sendITTrain, which is then called for a train that
            // sits in an international slot.
            _trainsModel->sendTrainToSlot(train->uid(), TrainType::IT, seconds);
        }
        _trainsModel->sendITTrain(train->uid(), _event->contractorIds, _event->friendIds, _event->itDestinationDef,
                                  _event->trainLoad, _event->receiverLoad);
        // Built after the send, so the departure that the server gets is the one the train holds
        // once it is under way.
        _connection->addTask(make<SendITTrainTask>(
            train->serverId(), _event->itDestinationDef->id(), static_cast<std::int32_t>(train->departure() / 1000),
            _event->friendIds, _event->contractorIds, _event->trainLoad, _event->receiverLoad));
    }

private:
    // Shows the missing materials in an error alert. Nobody listens for the answer, so the player
    // has to start the dispatch again.
    void showShortfall(Ref<IMaterialsCollection> missing) {
        const auto localization = StaticContext::getLocalization();
        const auto alert = AlertData::createError(localization->getString("SM09"), localization->getString("SM08"));
        alert->setData(std::move(missing));
        _guiService->showNewDialog(DialogId::ALERT, alert);
    }

    Ref<SendITTrainEvent> _event;
    Ref<IConnectionService> _connection;
    Ref<ITrainsModel> _trainsModel;
    Ref<IPlayerModel> _playerModel;
    Ref<IMaterialsModel> _materialsModel;
    Ref<IGUIService> _guiService;
    Ref<ITimeService> _timeService;
};

// Names just the train. The experience that goes with it is not sent, as the command works it out
// locally.
class DispatchITTrain final : public core::ITask {
public:
    explicit DispatchITTrain(std::string trainId) : _trainId(std::move(trainId)) {}

    std::string module() const override { return ModuleName::TRAIN; }
    std::string action() const override { return "after10minutes_dispatch_it"; }
    Value params() const override { return Value::map({{"train_id", _trainId}}); }

private:
    std::string _trainId;
};

/// Pays the experience of an international train once it can no longer be called back.
class DispatchITTrainCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<DispatchITTrainCommand>& c) {
        c.inject(&DispatchITTrainCommand::_event)
            .inject(&DispatchITTrainCommand::_trainsModel)
            .inject(&DispatchITTrainCommand::_connectionService)
            .inject(&DispatchITTrainCommand::_playerModel);
    }

    void execute() override {
        const auto train = _trainsModel->getTrain(_event->trainUid);
        // A train that is gone by now earns nothing, and the server is not told.
        if (!train) {
            return;
        }
        // The experience depends on how many receivers the shipment has, so it is worked out from
        // the train as it stands at this moment.
        _playerModel->incrementExperience(
            ITTrainProfitCalculator::calculateDispatchXp(train, train->shipmentReceiversCount()));
        _connectionService->addTask(make<DispatchITTrain>(train->serverId()));
    }

private:
    Ref<TrainsModelEvent> _event;
    Ref<ITrainsModel> _trainsModel;
    Ref<IConnectionService> _connectionService;
    Ref<IPlayerModel> _playerModel;
};

// Identifies the unloading by train, contractor and departure together.
class AutomaticClickOutContractorITTask final : public core::ITask {
public:
    AutomaticClickOutContractorITTask(std::string trainId, std::string contractorId, double departureMs)
        : _trainId(std::move(trainId)), _contractorId(std::move(contractorId)), _departureMs(departureMs) {}

    std::string module() const override { return ModuleName::TRAIN; }
    std::string action() const override { return "click_out_contractor_it_automatically"; }
    Value params() const override {
        return Value::map({{"train_id", _trainId}, {"contractor_def_id", _contractorId}, {"departure", _departureMs}});
    }

private:
    std::string _trainId;
    std::string _contractorId;
    // Passed on as the train holds it, without the division by 1000 that the dispatch abroad
    // makes.
    double _departureMs;
};

/// Unloads a contractor's share of an international train that has waited its time at the contractor's station.
class AutomaticClickOutContractorITCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<AutomaticClickOutContractorITCommand>& c) {
        c.inject(&AutomaticClickOutContractorITCommand::_event)
            .inject(&AutomaticClickOutContractorITCommand::_trainsModel)
            .inject(&AutomaticClickOutContractorITCommand::_connectionService)
            .inject(&AutomaticClickOutContractorITCommand::_materialsModel)
            .inject(&AutomaticClickOutContractorITCommand::_stationModel);
    }

    void execute() override {
        const auto train = _trainsModel->getTrain(_event->trainUid);
        // An empty train has no share left to hand over. This also keeps a repeated event from
        // paying the contractor twice once the train is unloaded.
        if (!train || train->isEmpty()) {
            return;
        }
        // Must be worked out before the click-out below, while the load is still on the train.
        const Ref<TrainLoad> profit = train->calculateRealProfit();
        // The task copies the train's ids and departure now, so what the click-out does to the
        // train cannot alter the request.
        _connectionService->addTask(
            make<AutomaticClickOutContractorITTask>(train->serverId(), train->contractorId(), train->departure()));
        // The share goes to the contractor's stock, not to the player's.
        _materialsModel->addMaterials(train->contractorId(), profit);
        _trainsModel->clickOutNPCTrain(train->uid());
        // Comes last, so the contractor's rails are brought up to date with this train already
        // clicked out.
        _stationModel->updateRails(_stationModel->getContractorStationUid(train->contractorId()));
    }

private:
    Ref<TrainsModelEvent> _event;
    Ref<ITrainsModel> _trainsModel;
    Ref<IConnectionService> _connectionService;
    Ref<IMaterialsModel> _materialsModel;
    Ref<IStationModel> _stationModel;
};

} // namespace

// Connects event types to commands. Two entries listen to the same event class and differ only in
// the type constant. The event class named here must be the one that the command injects as
// _event.
void mapInternationalTrainCommands(core::IApplicationContext& context) {
    context.mapCommand<SendITTrainEvent, SendITTrainCommand>(SendITTrainEvent::SEND_TRAIN);
    context.mapCommand<TrainsModelEvent, DispatchITTrainCommand>(TrainsModelEvent::DISPATCH_IT_TRAIN);
    context.mapCommand<TrainsModelEvent, AutomaticClickOutContractorITCommand>(
        TrainsModelEvent::AUTOMATIC_CLICK_OUT_CONTRACTOR_IT);
}

} // namespace duzeva::game
