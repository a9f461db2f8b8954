#pragma once

#include "core/signals/Signal.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class IFrameSource;
class ISoundService;
class ITimeService;
class StationRailsModel;
class TrainHelper;
class TrainModel;

/// Which train came onto, or left, which rails.
struct StationRailsModelSignalData {
    Ref<TrainModel> trainModel;
    Ref<StationRailsModel> stationRailsModel;
};

/// The rails of one station. It hands them out, and in every frame moves the trains on them by server time: in from the
/// left, pantograph down, pantograph up, out to the right. The scene draws what it writes into their render data.
///
/// Rail ids count from 0 within each `RailType`, and an unknown type is taken as classic. Positions are in scene units
/// and times in milliseconds of server time.
class StationRailsModel final : public virtual Object {
public:
    using TrainSignal = core::Signal1<const StationRailsModelSignalData&>;

    /// The sub-state that follows an arrival, and the one that begins a departure.
    static std::string getPantographDownSubState(const TrainModel* trainModel);
    static std::string getPantographUpSubState(const TrainModel* trainModel);

    /// Listens to `frames` until `destroy`, and has the sound service get the station ready for its trains' sounds.
    StationRailsModel(std::string stationId, TrainHelper* trainHelper, ITimeService* timeService,
                      ISoundService* soundService, core::IApplicationContext* context, IFrameSource* frames);
    void destroy();

    /// The station's unique id.
    const std::string& stationId() const { return _stationId; }

    /// Until it is set, a new train is placed as if it had driven in at its arrival time.
    bool initialized() const { return _initialized; }
    void setInitialized(bool value) { _initialized = value; }

    void setStationWidthInGrids(int value) { _stationWidthInGrids = value; }
    /// Trains start their arrival at the left edge of what the player sees.
    void setCameraEdges(double camEdgeLeft, double camEdgeRight);

    // Rails

    /// Takes every train off, without a signal.
    void updateRailsCount(int railCount, int maglevRailCount, int hyperloopRailCount);
    bool hasRailCounts(int railCount, int maglevRailCount, int hyperloopRailCount) const;
    int railsCount() const;
    int freeRailsCount() const;

    /// Each type with a free rail is as likely as the others. Empty when there is none.
    std::string getRandomFreeRailType() const;
    bool isFreeLastRail(const std::string& railType) const;

    /// Take the rail that has been free the longest, or the type's last one. -1 when it is not to be had.
    int getFreeRailId(const std::string& railType);
    int getLastFreeRailId(const std::string& railType);
    void releaseRailId(int railId, const std::string& railType);

    // Trains

    /// The model's own list, in the order of arrival.
    const std::vector<Ref<TrainModel>>& getTrains() const { return _trains; }
    bool hasTrain(const std::string& trainId) const;

    /// Despite its name, true when a local or international train is on the rails.
    bool isStationWithoutLocalAndITTrains() const;

    /// Starts the train's arrival and returns its rail, or -1. The train names this station in either case.
    int addTrainToRail(TrainModel* trainModel, bool addTrainOnlyToLastRail = false);
    void removeTrain(TrainModel* trainModel, bool ignoreDispatch = false);
    /// Without a signal.
    void removeAllTrains();

    // Motion

    void onUpdate();
    /// Keeps the trains moving in a browser, which draws no frames while the game is out of sight.
    void onUpdateInBrackground();

    /// Trains on the farther rails stop earlier, so that all locomotives can be seen.
    double getArrivalEndPos(int stationWidthInGrids, const TrainModel* trainModel) const;
    int getArrivalEndPosOffset(const TrainModel* trainModel) const;
    double getFadeoutStartPos() const;
    double getFadeoutEndPos(const TrainModel* train) const;

    /// Both move the train to where it is at `timeNow`, and tell whether its drive is over.
    bool countArrivalPos(const TrainModel* train, double timeNow) const;
    bool countDeparturePos(const TrainModel* train, double timeNow) const;
    void countFadeOutAlpha(const TrainModel* train) const;

    /// Listeners may add trains, but must not remove others.
    TrainSignal onTrainAdded;
    TrainSignal onTrainRemoved;

private:
    /// The rails of one type.
    struct Rails {
        void reset(int newCount);

        int count = 0;
        std::deque<int> free;
    };

    const Rails& railsOf(const std::string& railType) const;
    Rails& railsOf(const std::string& railType);
    int getRailDepth(const TrainModel* train) const;

    void startArrival(TrainModel* train);
    /// Whether the train stands where its phase leaves nothing to do until that changes.
    bool updateTrain(TrainModel* train, double now, double pantographStep);
    bool updateStanding(TrainModel* train, double now, double pantographStep);
    void updateLeaving(TrainModel* train, double now, double pantographStep);
    bool stepArrival(const TrainModel* train, double now) const;
    bool lowerPantograph(TrainModel* train, double pantographStep);
    void raisePantograph(TrainModel* train, double now, double pantographStep);
    void refreshState(TrainModel* train, double now);
    void leaveAtOnce(TrainModel* train, double now);
    void startDeparture(TrainModel* train, double now);
    void stepDeparture(TrainModel* train, double now);

    // What every frame reads comes first, side by side, as it is read mostly out of memory.
    Ref<ITimeService> _timeService;
    double _lastUpdateTime;
    /// `TrainModel::phaseChanges` when a frame last found every train standing with nothing to do, which they go on
    /// doing until a train's phase changes or the trains do; else `NOT_SETTLED`.
    std::uint64_t _settledAt = NOT_SETTLED;
    std::vector<Ref<TrainModel>> _trains;
    /// Counts the trains joining and leaving the rails.
    std::uint64_t _trainsChanges = 0;

    static constexpr std::uint64_t NOT_SETTLED = UINT64_MAX;

    std::string _stationId;
    Ref<TrainHelper> _trainHelper;
    Ref<ISoundService> _soundService;
    Ref<core::IApplicationContext> _context;
    Ref<IFrameSource> _frames;

    Rails _classic;
    Rails _maglev;
    Rails _hyperloop;

    bool _initialized = false;
    int _stationWidthInGrids = 0;
    double _camEdgeLeft = 0;
    double _camEdgeRight = 0;
    int _updateInBackgroundInterval = 0;
};

} // namespace duzeva::game
