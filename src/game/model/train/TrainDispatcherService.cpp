/*
 * Fills the rails of a station: it gathers the trains that belong there, sorts them by arrival and
 * offers each a rail in turn. On the player's own stations, the outcome then decides whether the
 * NPC countdown runs on or starts over. Each walk borrows a list from _visitorLists, because
 * placing a train or sending one away can lead back into this code before the walk has ended.
 */
#include "game/model/train/TrainDispatcherService.h"

#include "core/log/Logger.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationRailsModel.h"
#include "game/model/station/StationVO.h"
#include "game/model/train/IPromoTrainTimerService.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/NPCTimerService.h"
#include "game/model/train/TrainUtil.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Sort.h"

namespace duzeva::game {

void TrainDispatcherService::describe(ClassBuilder<TrainDispatcherService>& c) {
    c.inject(&TrainDispatcherService::trainsModel)
        .inject(&TrainDispatcherService::npcTimerService)
        .inject(&TrainDispatcherService::promoTrainTimerService);
}

void TrainDispatcherService::updateTrainsOnStation(IStationModel* stationModel, const std::string& stationUid) {
    const auto station = stationModel->getStation(stationUid);
    if (!station) {
        return;
    }
    if (station->stationType() == StationType::PLAYER) {
        updatePlayerStation(stationModel, station);
    } else {
        auto visitors = _visitorLists.empty();
        fillVisitorsOf(station, visitors.items());
        addInPlaceByArrival(stationModel, visitors.items(), station);
    }
    // Set even when no train was found or placed; an unknown station has returned before this.
    station->railsModel()->setInitialized(true);
}

void TrainDispatcherService::updatePlayerStation(IStationModel* stationModel, StationVO* station) {
    // One station may have several of these roles at once, so each is tested by itself. The order
    // matters when rails are short: NPC trains choose first, then promo, local and international
    // trains.
    const bool isNPC = station->uniqueId() == stationModel->getPlayerNPCStationUid();
    const bool isIT = station->uniqueId() == stationModel->getPlayerITStationUid();

    bool anyTrainPlaced = false;
    if (isNPC) {
        auto npcs = _visitorLists.empty();
        trainsModel->fillNPCTrainsOnStation(npcs.items());
        anyTrainPlaced |= addInPlaceByArrival(stationModel, npcs.items(), station);
    }
    if (station->isMain()) {
        // What is placed here does not enter anyTrainPlaced, so a promo train that gets a rail
        // does not by itself restart the NPC countdown.
        updatePromoTrains(stationModel, station);
        auto locals = _visitorLists.empty();
        trainsModel->fillTrainsOnStation(TrainType::LOCAL, locals.items());
        anyTrainPlaced |= addInPlaceByArrival(stationModel, locals.items(), station);
    }
    if (isIT) {
        auto friends = _visitorLists.empty();
        trainsModel->fillTrainsOnStation(TrainType::IT, friends.items());
        anyTrainPlaced |= addInPlaceByArrival(stationModel, friends.items(), station);
    }
    // Last, because it needs the rails as all the groups above have left them.
    if (isNPC) {
        updateNPCTimer(station, anyTrainPlaced);
    }
}

void TrainDispatcherService::updatePromoTrains(IStationModel* stationModel, StationVO* station) {
    auto promos = _visitorLists.empty();
    trainsModel->fillPromoTrainsAtStation(promos.items());
    // Promo trains may take just the last rail.
    addTrainsToRailsArray(stationModel, promos.items(), station, true);
    // The timer follows hasPromoTrains, not whether a promo train found a rail just above.
    if (trainsModel->hasPromoTrains()) {
        promoTrainTimerService->startPromoTrainTimer();
    } else {
        promoTrainTimerService->resetAndStopPromoTrainTimer();
    }
}

void TrainDispatcherService::updateNPCTimer(StationVO* station, bool anyTrainPlaced) {
    // The count looks only at the promo trains at the station.
    auto promos = _visitorLists.empty();
    trainsModel->fillPromoTrainsAtStation(promos.items());
    // With no free rail and one promo train standing still, room is 1 and the countdown may run.
    // Without that promo train it is 0, and the countdown is reset.
    const int room =
        NPCTimerService::getPromoTrainsAtStationCount(promos.items()) + station->railsModel()->freeRailsCount();
    if (anyTrainPlaced || room < 1) {
        npcTimerService->resetAndStopNPCTimer();
    } else {
        npcTimerService->startNPCTimer();
    }
}

void TrainDispatcherService::fillVisitorsOf(StationVO* station, TrainList& trains) const {
    if (station->stationType() == StationType::DESTINATION) {
        trainsModel->fillTrainsInDestination(station->destinationId(), trains);
    } else if (station->stationType() == StationType::FRIEND) {
        trainsModel->fillTrainsOnFriendsStation(station->friendId(), trains);
    } else if (station->stationType() == StationType::CONTRACTOR) {
        trainsModel->fillTrainsOnContractorStation(station->contractorId(), trains);
    } else {
        trains.clear();
    }
}

bool TrainDispatcherService::addInPlaceByArrival(IStationModel* stationModel, TrainList& trains, StationVO* station) {
    // Being stable, the sort leaves trains that compare equal in the order the model gave them. It
    // is finished before the first train is placed, so a nested refill can use the same
    // _sortStorage.
    stableSort(trains, TrainsComparator::CompareArrival, _sortStorage);
    return addTrainsToRailsArray(stationModel, trains, station);
}

bool TrainDispatcherService::addTrainsToRailsArray(IStationModel* stationModel, const TrainList& trains,
                                                   StationVO* station, bool addTrainOnlyToLastRail) {
    bool anyTrainPlaced = false;
    for (const auto& train : trains) {
        // `|=` does not short-circuit: the remaining trains are still offered a rail after one has
        // been placed.
        anyTrainPlaced |=
            addTrainToRail(stationModel, train, station->railsModel(), station->width(), addTrainOnlyToLastRail);
    }
    return anyTrainPlaced;
}

bool TrainDispatcherService::addTrainToRail(IStationModel* stationModel, TrainModel* trainModel,
                                            StationRailsModel* stationRailsModel, int stationWidthInGrids,
                                            bool addTrainOnlyToLastRail) {
    // A train that already stands here is no new placement. Counted as one, it would make
    // updateNPCTimer restart the countdown at each refill.
    if (stationRailsModel->hasTrain(trainModel->uid())) {
        return false;
    }
    // A train that has a rail, but not on this station, must give up the old one first, or it
    // would stand on two stations.
    if (trainModel->railId() != TrainModel::NO_RAIL) {
        if (const auto oldStation = stationModel->getStation(trainModel->stationId())) {
            oldStation->railsModel()->removeTrain(trainModel);
            core::Logger::getLogger(classOf<TrainDispatcherService>())
                ->error("Train is on different station (removing)! Train: {0}, old station: {1}, new station: {2}",
                        {trainModel->toString(), oldStation->uniqueId(), stationRailsModel->stationId()});
        }
    }

    stationRailsModel->setStationWidthInGrids(stationWidthInGrids);
    if (stationRailsModel->addTrainToRail(trainModel, addTrainOnlyToLastRail) != TrainModel::NO_RAIL) {
        return true;
    }
    // Only promo trains of the same rail type give way, and one promo train does not drive out
    // another. The train is not offered a rail again in this call, so the result is false even if
    // one comes free.
    if (trainModel->trainType() != TrainType::PROMO) {
        auto promos = _visitorLists.empty();
        trainsModel->fillPromoTrainsAtStation(promos.items());
        for (const auto& promoTrain : promos) {
            if (promoTrain->railType() == trainModel->railType()) {
                trainsModel->sendPromoTrainAwayFromStation(promoTrain);
            }
        }
    }
    return false;
}

} // namespace duzeva::game
