/*
 * Declares the store in which stations are looked up, chosen, edited and given rails, with one
 * table by station uid as its base. The player's stations are also held as a list and by index,
 * and three more fields point at particular stations, so replacing a station object has to reach
 * each place that holds it. The current station and the one in edit mode are remembered by uid
 * instead.
 */
#pragma once

#include "game/model/station/IStationModel.h"

#include <map>

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

// Names alone are enough here, because this header only uses these types in Ref, pointer and
// reference declarations. A source file that calls their members has to include their headers.
class IDefinitionsDatabase;
class IFrameSource;
class ISoundService;
class ITimeService;
class StationRailsModel;
struct StationRailsModelSignalData;
class StationSummaryVO;
class TrainHelper;

/// Holds the stations with their rails models, and takes down the player's flags when their time is up.
class StationModel final : public IStationModel {
public:
    static void describe(ClassBuilder<StationModel>& c);

    void initialize(const Value& initializeData, TrainDispatcherService* trainDispatcher) override;
    void initializeStationSummary(const Value& initializeData) override;
    void setInitialized() override;
    bool isInitialized() const override;
    void processStations(const std::vector<Ref<StationVO>>& stations) override;
    Ref<StationVO> getStation(const std::string& stationUid) const override;
    Ref<StationVO> getPlayerStationByIndex(int index) const override;
    // This hands out a reference, not a copy. A caller that may change the stations while it loops
    // should copy the list first, since growing a vector invalidates its iterators.
    const std::vector<Ref<StationVO>>& getPlayerStations() const override;
    // Unlike the other station getters this one is not const, so a lookup may change the model and
    // cannot be made through a const StationModel.
    Ref<StationVO> getDestinationStation(const std::string& destinationId) override;
    std::string getContractorStationUid(const std::string& contractorId) const override;
    std::string getPlayerMainStationUid() const override;
    std::string getPlayerNPCStationUid() const override;
    std::string getPlayerITStationUid() const override;
    void setNPCStation(StationVO* station) override;
    void setITStation(StationVO* station) override;
    std::string currentStationUid() const override;
    int currentStationIndex() const override;
    bool isPlayersCurrentStation() const override;
    int currentStationsCount() const override;
    void changeCurrentStation(const std::string& stationUid) override;
    void reloadCurrentStation() override;
    bool inEditMode() const override;
    // The choice made here has to last until endEditMode, which takes no such value itself but
    // only whether to look at it.
    void startEditMode(bool closeAfterPlace) override;
    void endEditMode(bool checkCloseAfterPlace) override;
    Ref<BuildingVO> addBuilding(const std::string& stationUid, int gridX, int planeIndex,
                                const std::string& defId) override;
    void updateBuilding(const std::string& stationUid, int gridX, int planeIndex,
                        const std::string& buildingId) override;
    Ref<BuildingVO> removeBuilding(const std::string& stationUid, const std::string& id) override;
    Ref<DecorationVO> addDecoration(const std::string& stationUid, int x, int planeIndex,
                                    const std::string& defId) override;
    Ref<DecorationVO> updateDecoration(const std::string& stationUid, int x, int planeIndex,
                                       const std::string& decorationId) override;
    Ref<DecorationVO> removeDecoration(const std::string& stationUid, const std::string& id) override;
    // A flag is placed by x alone, where buildings and decorations also need the index of a plane.
    Ref<FlagVO> addFlag(const std::string& stationUid, int x, const std::string& defId) override;
    void updateFlag(const std::string& stationUid, const std::string& id, int x) override;
    Ref<FlagVO> removeFlag(const std::string& stationUid, const std::string& id) override;
    int flagsCount() const override;
    int maxFlags() const override;
    void setMaxFlags(int value) override;
    std::vector<Ref<BuildableVO>> removeAllFromBuildline(const std::string& stationUid, int planeIndex) override;
    void recalculateGrids(const std::string& stationUid) override;
    // The optional lets a caller pass no type at all, which stays distinct from each value of the
    // enumeration.
    void setStationExtension(const std::string& stationUid, std::optional<StationExtensionType> type,
                             const std::string& value) override;
    std::string addObject(const std::string& stationUid, const std::string& objectTypeId, const std::string& defId,
                          int x, int planeIndex) override;
    // No object id is passed: the object is told by its type, its definition and its place, so the
    // caller has to give the same values that describe it now.
    void removeObject(const std::string& stationUid, const std::string& objectTypeId, const std::string& defId, int x,
                      int planeIndex) override;
    void removeAll(const std::string& stationUid, const std::string& objectTypeId) override;
    void unblockItemsOnContractorStation(const std::string& stationUid) override;
    void updateRails(const std::string& stationUid) override;
    void incrementPlayerStationsRails(const std::string& railType, int value) override;
    void incrementPlayerStationBuildlineCount(int stationIndex, int value) override;
    void incrementPlayerStationWidth(int stationIndex, int value) override;
    void updateHyperLoopRefitValue(int stationIndex, int value, bool ignoreDispatch) override;
    void incrementContractorStationsRails(const std::string& contractorId, const std::string& railType,
                                          int value) override;
    void incrementContractorStationBuildlineCount(const std::string& contractorId, int value) override;
    void setContractorStationWidth(const std::string& contractorId, double value) override;

    void destroy();

    // These fields have no setters and no constructor parameters. Whoever creates the model has to
    // fill them before calling a method that uses them.
    Ref<core::IApplicationContext> context;
    Ref<IDefinitionsDatabase> definitionsDatabase;
    Ref<ITimeService> timeService;
    Ref<ISoundService> soundService;
    Ref<TrainHelper> trainHelper;
    Ref<IFrameSource> frames;

private:
    // _flagTimerId starts with this value, so the field can tell a running timer from none.
    static constexpr int NO_TIMER = -1;

    void processStation(StationVO* station);
    void processPlayerStation(StationVO* station, const StationVO* previous);
    Ref<StationVO> findSummaryOwner(const StationSummaryVO* summary) const;
    Ref<StationVO> requireStation(const std::string& stationUid, const std::string& messageTail = {}) const;
    Ref<StationVO> requirePlayerStation(int stationIndex) const;

    Ref<StationRailsModel> createStationRailsModel(const StationVO* station);
    // StationRailsModel sends this data, the train and the rails model itself, once the train has
    // given up its rail. Trains cleared by updateRailsCount are removed without a signal.
    void onTrainRemoved(const StationRailsModelSignalData& data);
    void assignNPCStation(StationVO* station);
    void onNpcStationTrainsChanged();
    void incrementStationRails(StationVO* station, const std::string& railType, int value);

    void onFlagTimer();
    void stopFlagTimer();
    void announceSpecialBuilding(const char* type, const StationVO* station, BuildableVO* item);
    void announce(const char* type, const std::string& stationUid = {});

    Ref<TrainDispatcherService> _trainDispatcher;
    bool _initialized = false;

    // The map sorts by the text of the uid, so a loop over it meets "10" before "9". Code that
    // needs the player's order has to use the other containers.
    std::map<std::string, Ref<StationVO>> _stations;
    /// By station id: those that came before their station.
    std::map<std::string, Ref<StationSummaryVO>> _summaries;
    std::vector<Ref<StationVO>> _playerStations;
    // The key is the station's index and not a position in _playerStations, so gaps between
    // indexes do no harm. Both containers have to change together, or the list and the lookup by
    // index would disagree.
    std::map<int, Ref<StationVO>> _playerStationsByIndex;
    // These three refer to whole objects. When a new object takes over a uid in _stations, a Ref
    // left unchanged here would still point at the old one.
    Ref<StationVO> _mainStation;
    Ref<StationVO> _npcStation;
    Ref<StationVO> _itStation;

    // Being a uid, this stays valid when the station's object is exchanged for a newer one.
    std::string _currentStationUid;
    std::string _stationInEditModeUid;
    bool _closeAfterPlace = false;
    int _flagTimerId = NO_TIMER;
};

} // namespace duzeva::game
