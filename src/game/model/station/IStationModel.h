#pragma once

#include "game/model/station/StationExtensionType.h"
#include "runtime/Object.h"
#include "runtime/Value.h"

#include <string>
#include <vector>

namespace duzeva::game {

class BuildableVO;
class BuildingVO;
class DecorationVO;
class FlagVO;
class StationVO;
class TrainDispatcherService;

/// Every station that the client knows, by unique id, and which of them is on screen. Changes go through it, so that
/// it can announce them with a `StationModelEvent`; none of them tells the server.
///
/// An operation on a station that it does not hold throws, unless it says that it gives null.
class IStationModel : public virtual Object {
public:
    /// Take the "station" and the "station_summary" sections of the initial data, in this order.
    virtual void initialize(const Value& initializeData, TrainDispatcherService* trainDispatcher) = 0;
    virtual void initializeStationSummary(const Value& initializeData) = 0;

    /// No train is put on a rail until the train models are ready, which this declares.
    virtual void setInitialized() = 0;
    virtual bool isInitialized() const = 0;

    /// Adds stations, or replaces their records: a `StationVO` that was fetched before goes stale. A station keeps its
    /// rails, its refit and its roles.
    virtual void processStations(const std::vector<Ref<StationVO>>& stations) = 0;

    // Lookups

    /// Both give null when there is none.
    virtual Ref<StationVO> getStation(const std::string& stationUid) const = 0;
    virtual Ref<StationVO> getPlayerStationByIndex(int index) const = 0;
    virtual const std::vector<Ref<StationVO>>& getPlayerStations() const = 0;

    /// Makes a placeholder the first time that a destination is asked for.
    virtual Ref<StationVO> getDestinationStation(const std::string& destinationId) = 0;
    virtual std::string getContractorStationUid(const std::string& contractorId) const = 0;

    // Roles. The uids are empty until the main station is known.

    virtual std::string getPlayerMainStationUid() const = 0;
    /// Where the NPC trains call, and the friends' international ones.
    virtual std::string getPlayerNPCStationUid() const = 0;
    virtual std::string getPlayerITStationUid() const = 0;
    /// Null gives the role back to the main station.
    virtual void setNPCStation(StationVO* station) = 0;
    virtual void setITStation(StationVO* station) = 0;

    // The station on screen

    /// Empty until the first `changeCurrentStation`.
    virtual std::string currentStationUid() const = 0;
    /// -1 unless it is one of the player's.
    virtual int currentStationIndex() const = 0;
    virtual bool isPlayersCurrentStation() const = 0;
    /// How many stations the player can leaf through from here.
    virtual int currentStationsCount() const = 0;
    virtual void changeCurrentStation(const std::string& stationUid) = 0;
    /// Announces the current station again, so that its view is rebuilt.
    virtual void reloadCurrentStation() = 0;

    virtual bool inEditMode() const = 0;
    /// Does nothing unless the current station is editable. `closeAfterPlace` opens it for one item only.
    virtual void startEditMode(bool closeAfterPlace = false) = 0;
    /// With `checkCloseAfterPlace`, it ends only an edit mode that was opened for one item.
    virtual void endEditMode(bool checkCloseAfterPlace = false) = 0;

    // The player's building work. New items get random ids; the removals give null for an unknown station or item.

    virtual Ref<BuildingVO> addBuilding(const std::string& stationUid, int gridX, int planeIndex,
                                        const std::string& defId) = 0;
    virtual void updateBuilding(const std::string& stationUid, int gridX, int planeIndex,
                                const std::string& buildingId) = 0;
    virtual Ref<BuildingVO> removeBuilding(const std::string& stationUid, const std::string& id) = 0;

    virtual Ref<DecorationVO> addDecoration(const std::string& stationUid, int x, int planeIndex,
                                            const std::string& defId) = 0;
    virtual Ref<DecorationVO> updateDecoration(const std::string& stationUid, int x, int planeIndex,
                                               const std::string& decorationId) = 0;
    virtual Ref<DecorationVO> removeDecoration(const std::string& stationUid, const std::string& id) = 0;

    virtual Ref<FlagVO> addFlag(const std::string& stationUid, int x, const std::string& defId) = 0;
    virtual void updateFlag(const std::string& stationUid, const std::string& id, int x) = 0;
    virtual Ref<FlagVO> removeFlag(const std::string& stationUid, const std::string& id) = 0;

    /// The flag places taken on all the player's stations, and how many there are.
    virtual int flagsCount() const = 0;
    virtual int maxFlags() const = 0;
    /// Only announces the change: the limit itself is kept by `PlayerBonuses`.
    virtual void setMaxFlags(int value) = 0;

    /// Returns the buildings and then the decorations that it removed.
    virtual std::vector<Ref<BuildableVO>> removeAllFromBuildline(const std::string& stationUid, int planeIndex) = 0;
    virtual void recalculateGrids(const std::string& stationUid) = 0;

    /// `value` is the id of the new theme, day part or weather.
    virtual void setStationExtension(const std::string& stationUid, std::optional<StationExtensionType> type,
                                     const std::string& value) = 0;

    // What a contract does to a station. None of these raises an event.

    /// Adds a locked building, decoration or blocker, and returns its id.
    virtual std::string addObject(const std::string& stationUid, const std::string& objectTypeId,
                                  const std::string& defId, int x, int planeIndex) = 0;
    virtual void removeObject(const std::string& stationUid, const std::string& objectTypeId, const std::string& defId,
                              int x, int planeIndex) = 0;
    virtual void removeAll(const std::string& stationUid, const std::string& objectTypeId) = 0;
    virtual void unblockItemsOnContractorStation(const std::string& stationUid) = 0;

    // Rails and size

    /// Gives the station's free rails to the trains that wait for them.
    virtual void updateRails(const std::string& stationUid) = 0;

    virtual void incrementPlayerStationsRails(const std::string& railType, int value) = 0;
    virtual void incrementPlayerStationBuildlineCount(int stationIndex, int value) = 0;
    virtual void incrementPlayerStationWidth(int stationIndex, int value) = 0;
    /// Has the current station's view rebuilt, unless `ignoreDispatch` is set.
    virtual void updateHyperLoopRefitValue(int stationIndex, int value, bool ignoreDispatch = false) = 0;

    virtual void incrementContractorStationsRails(const std::string& contractorId, const std::string& railType,
                                                  int value) = 0;
    virtual void incrementContractorStationBuildlineCount(const std::string& contractorId, int value) = 0;
    /// The whole width, which is rounded up.
    virtual void setContractorStationWidth(const std::string& contractorId, double value) = 0;
};

} // namespace duzeva::game
