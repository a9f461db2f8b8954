#pragma once

#include "runtime/Object.h"
#include "runtime/Sort.h"
#include "runtime/WalkCopies.h"

namespace duzeva::game {

class IPromoTrainTimerService;
class IStationModel;
class ITrainsModel;
class NPCTimerService;
class StationRailsModel;
class StationVO;
class TrainModel;

/// Decides which trains stand on a station's rails: first come, first served. By what it finds on the player's
/// stations, it also starts and stops the timers that bring NPC and promo trains.
class TrainDispatcherService final : public virtual Object {
public:
    static void describe(ClassBuilder<TrainDispatcherService>& c);

    /// Gives a rail to each train that belongs on the station and has none. An unknown station is ignored.
    void updateTrainsOnStation(IStationModel* stationModel, const std::string& stationUid);

    /// True when the train got a rail in this call. A train that finds none sends away the promo trains in its way.
    bool addTrainToRail(IStationModel* stationModel, TrainModel* trainModel, StationRailsModel* stationRailsModel,
                        int stationWidthInGrids, bool addTrainOnlyToLastRail = false);

    /// True when any of them did.
    bool addTrainsToRailsArray(IStationModel* stationModel, const std::vector<Ref<TrainModel>>& trains,
                               StationVO* station, bool addTrainOnlyToLastRail = false);

    Ref<ITrainsModel> trainsModel;
    Ref<NPCTimerService> npcTimerService;
    Ref<IPromoTrainTimerService> promoTrainTimerService;

private:
    void updatePlayerStation(IStationModel* stationModel, StationVO* station);
    void updatePromoTrains(IStationModel* stationModel, StationVO* station);
    void updateNPCTimer(StationVO* station, bool anyTrainPlaced);
    /// Puts the trains that visit the station into `trains`; none for a station of another kind.
    void fillVisitorsOf(StationVO* station, std::vector<Ref<TrainModel>>& trains) const;
    /// Sorts `trains` in place.
    bool addInPlaceByArrival(IStationModel* stationModel, std::vector<Ref<TrainModel>>& trains, StationVO* station);

    // A train leaving a rail refills the rails of its station, so these run often. A refill may lead to another, as
    // when a train that it places leaves the rail of a station before, or sends a promo train away: each has a list
    // of its own.
    WalkCopies<Ref<TrainModel>> _visitorLists;
    SortStorage<Ref<TrainModel>> _sortStorage;
};

} // namespace duzeva::game
