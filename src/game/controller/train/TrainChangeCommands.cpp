/*
 * Keeps the station rails up to date as trains come and go. One command fills the rails of the
 * player's stations and of the destinations that hold trains; the other runs on an event about a
 * train's state or type, looks the train up and branches on its type. A branch may first send a
 * follow-up event or detach the train from its station before it refreshes rails. The branches
 * share the event and the train that execute found, so they rely on its null check.
 */
#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/net/AbstractError.h"
#include "game/controller/train/CreateRailsModelsCommand.h"
#include "game/controller/train/TrainCommandGroups.h"
#include "game/core/LoggerKeys.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationVO.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainEvents.h"
#include "runtime/ClassBuilder.h"

#include <set>

namespace duzeva::game {

void CreateRailsModelsCommand::describe(ClassBuilder<CreateRailsModelsCommand>& c) {
    c.inject(&CreateRailsModelsCommand::_stationModel).inject(&CreateRailsModelsCommand::_trainsModel);
}

void CreateRailsModelsCommand::execute() {
    // One station may play several roles; its rails are filled once.
    std::set<std::string> stationUids = {_stationModel->getPlayerMainStationUid(),
                                         _stationModel->getPlayerITStationUid(),
                                         _stationModel->getPlayerNPCStationUid()};
    for (const std::string& destinationId : _trainsModel->getAllDestinationsWithTrains()) {
        if (const auto station = _stationModel->getDestinationStation(destinationId)) {
            stationUids.insert(station->uniqueId());
        }
    }
    for (const std::string& uid : stationUids) {
        _stationModel->updateRails(uid);
    }
}

namespace {

/// Keeps the rails in step with every change of a train's type or state, and turns two turns in an international
/// train's trip into the events that pay for them.
class ProcessTrainChangeCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ProcessTrainChangeCommand>& c) {
        c.path("duzeva.game.controller.train.ProcessTrainChangeCommand")
            .inject(&ProcessTrainChangeCommand::_event)
            .inject(&ProcessTrainChangeCommand::_stationModel)
            .inject(&ProcessTrainChangeCommand::_trainsModel)
            .inject(&ProcessTrainChangeCommand::_context)
            .inject(&ProcessTrainChangeCommand::_guiService);
    }

    void execute() override {
        // Until the station model is initialised, changes are dropped and not queued: nothing here
        // replays them later.
        if (!_stationModel->isInitialized()) {
            return;
        }
        _train = _trainsModel->getTrain(_event->trainUid);
        if (!_train) {
            const auto stack = core::AbstractError::getStackTrace(core::AbstractError::create({}, {}));
            logger()->warn("Train not exist! trainUid: {0}, stackTrace: {1}", {_event->trainUid, stack});
            return;
        }
        // A type without a branch, such as FRIEND_NPC, falls through and leaves the rails alone.
        // The branches differ in the idle state that frees the train and in whose station is
        // refreshed.
        const std::string& type = _train->trainType();
        if (type == TrainType::CONTRACTOR_IT) {
            contractorTrainChanged();
        } else if (type == TrainType::FRIEND_IT) {
            releaseStation(TrainState::NPC_IDLE);
            _stationModel->updateRails(_stationModel->getPlayerITStationUid());
        } else if (type == TrainType::IT) {
            internationalTrainChanged();
        } else if (type == TrainType::LOCAL) {
            localTrainChanged();
        } else if (type == TrainType::NPC) {
            releaseStation(TrainState::NPC_IDLE);
            _stationModel->updateRails(_stationModel->getPlayerNPCStationUid());
        } else if (type == TrainType::PROMO) {
            releaseStation(TrainState::PROMO_IDLE);
            _stationModel->updateRails(_stationModel->getPlayerMainStationUid());
        }
    }

private:
    static Ref<core::ILogger> logger() {
        return core::Logger::getLogger(classOf<ProcessTrainChangeCommand>(), LoggerKeys::TRAINS_LOG);
    }

    // Tests for one exact step, so both ends must match: going from NPC_FULL to NPC_IDLE passes
    // for that pair, but reaching NPC_IDLE from another state does not.
    bool changed(const char* from, const char* to) const {
        return _event->oldTrainState == from && _event->newTrainState == to;
    }

    /// A train that has gone from its rail no longer belongs to the station.
    void releaseStation(const char* state) {
        // Both conditions are needed: a train that is in the given state but still holds a rail
        // keeps its station id, until a later change event finds it without one.
        if (_event->newTrainState == state && _train->railId() == TrainModel::NO_RAIL) {
            _train->setStationId({});
        }
    }

    void contractorTrainChanged() {
        // Taken before the automatic click-out, which removes the train.
        const std::string stationUid = _stationModel->getContractorStationUid(_train->contractorId());
        if (changed(TrainState::NPC_FULL, TrainState::NPC_IDLE)) {
            _context->dispatch(
                make<TrainsModelEvent>(TrainsModelEvent::AUTOMATIC_CLICK_OUT_CONTRACTOR_IT, _event->trainUid));
        }
        // Works on the train held in _train, not on a new lookup, since the click-out above may
        // have taken it out of the model.
        releaseStation(TrainState::NPC_IDLE);
        _stationModel->updateRails(stationUid);
    }

    void internationalTrainChanged() {
        if (changed(TrainState::IT_ON_THE_ROAD_CANCELLABLE, TrainState::IT_ON_THE_ROAD)) {
            _context->dispatch(make<TrainsModelEvent>(TrainsModelEvent::DISPATCH_IT_TRAIN, _train->uid()));
        }
        // With the overview open the seen flag is left as it is; otherwise it is cleared at the
        // moment the train turns idle.
        if (changed(TrainState::IT_ON_THE_ROAD, TrainState::IT_IDLE) && !_guiService->inITOverview()) {
            _trainsModel->setHasSeenItOverview(false);
        }
    }

    void localTrainChanged() {
        const std::string mainStationUid = _stationModel->getPlayerMainStationUid();
        if (_event->type == TrainsModelEvent::TRAIN_TYPE_CHANGED) {
            _stationModel->updateRails(mainStationUid);
        }
        releaseStation(TrainState::LOCAL_TO_STATION);
        if (_event->newTrainState == TrainState::LOCAL_AT_STATION) {
            _stationModel->updateRails(mainStationUid);
        }
        // A train that arrives and one that leaves both affect the destination's rails, so the old
        // state counts as well as the new. Going from LOCAL_IN_DESTINATION to LOCAL_TO_STATION
        // matches through the old state.
        const bool inDestination = _event->newTrainState == TrainState::LOCAL_IN_DESTINATION ||
                                   _event->oldTrainState == TrainState::LOCAL_IN_DESTINATION;
        if (inDestination && _train->destinationDef()) {
            const auto station = _stationModel->getDestinationStation(_train->destinationDef()->id());
            if (station) {
                _stationModel->updateRails(station->uniqueId());
            }
        }
    }

    Ref<TrainsModelEvent> _event;
    Ref<IStationModel> _stationModel;
    Ref<ITrainsModel> _trainsModel;
    Ref<core::IApplicationContext> _context;
    Ref<IGUIService> _guiService;
    // Set by execute on each run and not injected; the private helpers use it without a null
    // check.
    Ref<TrainModel> _train;
};

} // namespace

// Both events lead to the same command, which is why localTrainChanged looks at the event's type;
// the other branches go by the states and treat the two alike.
void mapTrainChangeCommands(core::IApplicationContext& context) {
    context.mapCommand<TrainsModelEvent, ProcessTrainChangeCommand>(TrainsModelEvent::TRAIN_STATE_CHANGED);
    context.mapCommand<TrainsModelEvent, ProcessTrainChangeCommand>(TrainsModelEvent::TRAIN_TYPE_CHANGED);
}

} // namespace duzeva::game
