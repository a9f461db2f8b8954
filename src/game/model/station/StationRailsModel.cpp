/*
 * Runs the visits of trains at one station: it hands out rails, drives the trains in and out, and
 * frees the rails again. addTrainToRail takes a rail and starts the arrival, and from then on
 * onUpdate steps the train through its sub states. The train's state decides whether it should
 * stand or leave, while the sub state tells how far the movement has got. Positions and the start
 * time of a movement are kept in the train's render data, with that time in seconds where the
 * server time is in milliseconds. removeTrain ends the visit and releases the rail.
 */
#include "game/model/station/StationRailsModel.h"

#include "core/context/IApplicationContext.h"
#include "core/time/TimeUtils.h"
#include "core/util/ArrayUtils.h"
#include "game/core/Config.h"
#include "game/core/IApplicationStage.h"
#include "game/core/StaticContext.h"
#include "game/core/StationViewConfig.h"
#include "game/core/connection/ITimeService.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/LocomotiveEraId.h"
#include "game/definitions/RailType.h"
#include "game/model/settings/GameSettingsService.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/model/sound/ISoundService.h"
#include "game/model/station/IFrameSource.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainHelper.h"
#include "game/model/train/TrainModel.h"

#include <algorithm>
#include <string_view>

namespace duzeva::game {
namespace {

// getRandomFreeRailType draws from this list, so a type missing here would never be offered.
constexpr const char* RAIL_TYPES[] = {RailType::CASSIC, RailType::MAGLEV, RailType::HYPERLOOP};
constexpr int BACKGROUND_UPDATE_MS = 1000;
// Pantograph movement is counted in frames of this length: an update after 60 ms moves it by 2
// frames, one after 15 ms by half a frame.
constexpr double PANTOGRAPH_FRAME_MS = 30;

/// A train leaves this many times slower than it arrives.
constexpr double DEPARTURE_SLOWDOWN = 1.23456789;

// Views of the choices, whose lengths are known when compiling: a text of another length is told apart without
// reading it, where a comparison with a plain character pointer measures the choice and compares the bytes for each.
bool isOneOf(std::string_view text, std::initializer_list<std::string_view> choices) {
    return std::ranges::any_of(choices, [&](std::string_view choice) { return text == choice; });
}

bool hasPantograph(const TrainModel* train) {
    return train->getLocoDefinition()->eraId() == LocomotiveEraId::ELECTRIC;
}

} // namespace

// Picks what follows the arrival. Without a pantograph, or with the animations switched off, the
// train goes straight to standing.
std::string StationRailsModel::getPantographDownSubState(const TrainModel* trainModel) {
    const bool isAnimated = hasPantograph(trainModel) && GameSettingsService::TROLEY_ANIMATIONS();
    return isAnimated ? TrainSubState::PANTOGRAPH_DOWN : TrainSubState::IDLE;
}

// Picks what follows the wait, and may change the train's drawing as well: with the animations off
// no later step raises the pantograph, so it is put up here before the train departs.
std::string StationRailsModel::getPantographUpSubState(const TrainModel* trainModel) {
    if (hasPantograph(trainModel)) {
        if (GameSettingsService::TROLEY_ANIMATIONS()) {
            return TrainSubState::PANTOGRAPH_UP;
        }
        trainModel->renderData()->setPantographUp();
    }
    return TrainSubState::DEPARTING;
}

// The first update time is read through _timeService, so that member has to be declared ahead of
// _lastUpdateTime. Starting from the present time keeps the first update from counting a huge
// pantograph step.
StationRailsModel::StationRailsModel(std::string stationId, TrainHelper* trainHelper, ITimeService* timeService,
                                     ISoundService* soundService, core::IApplicationContext* context,
                                     IFrameSource* frames)
    : _timeService(timeService),
      _lastUpdateTime(_timeService->currentServerTime()),
      _stationId(std::move(stationId)),
      _trainHelper(trainHelper),
      _soundService(soundService),
      _context(context),
      _frames(frames) {
    _frames->onUpdate().add(bound(this, &StationRailsModel::onUpdate));
    _soundService->prepareTrainSounds(_stationId);
    // Browsers slow down or stop frame callbacks for a hidden page, so a timer keeps the trains
    // moving there.
    if (Config::IS_BROWSER()) {
        _updateInBackgroundInterval =
            core::TimeUtils::setInterval(bound(this, &StationRailsModel::onUpdateInBrackground), BACKGROUND_UPDATE_MS);
    }
}

// The frame source and the timer hold callbacks into this object, so this has to run before the
// object goes away. The timer id is set to 0 so that a second call does not clear the old id
// again.
void StationRailsModel::destroy() {
    _frames->onUpdate().remove(bound(this, &StationRailsModel::onUpdate));
    core::TimeUtils::clearInterval(std::exchange(_updateInBackgroundInterval, 0));
    unbindAll();
}

void StationRailsModel::setCameraEdges(double camEdgeLeft, double camEdgeRight) {
    _camEdgeLeft = camEdgeLeft;
    _camEdgeRight = camEdgeRight;
}

// Rails

void StationRailsModel::Rails::reset(int newCount) {
    // Makes each id from 0 to newCount - 1 free, so a count of 3 gives 0, 1, 2. Trains must be off
    // their rails by then, or their ids would be handed out twice.
    count = newCount;
    free.clear();
    for (int id = 0; id < count; ++id) {
        free.push_back(id);
    }
}

// A type that is neither maglev nor hyperloop, even an unknown one, gets the classic rails.
const StationRailsModel::Rails& StationRailsModel::railsOf(const std::string& railType) const {
    if (railType == RailType::MAGLEV) {
        return _maglev;
    }
    return railType == RailType::HYPERLOOP ? _hyperloop : _classic;
}

// Repeats the choice of the const version in one place. The cast is allowed because this object is
// not const here.
StationRailsModel::Rails& StationRailsModel::railsOf(const std::string& railType) {
    return const_cast<Rails&>(std::as_const(*this).railsOf(railType));
}

// The trains leave first, while the old lists still stand. If the lists were refilled before that,
// each departing train would add its rail id a second time.
void StationRailsModel::updateRailsCount(int railCount, int maglevRailCount, int hyperloopRailCount) {
    removeAllTrains();
    _classic.reset(railCount);
    _maglev.reset(maglevRailCount);
    _hyperloop.reset(hyperloopRailCount);
}

// Lets a caller find out whether the counts differ before updateRailsCount, which clears the
// trains even when the counts are the same.
bool StationRailsModel::hasRailCounts(int railCount, int maglevRailCount, int hyperloopRailCount) const {
    return _classic.count == railCount && _maglev.count == maglevRailCount && _hyperloop.count == hyperloopRailCount;
}

int StationRailsModel::railsCount() const {
    return _classic.count + _maglev.count + _hyperloop.count;
}

int StationRailsModel::freeRailsCount() const {
    return static_cast<int>(_classic.free.size() + _maglev.free.size() + _hyperloop.free.size());
}

// Each type with a free rail enters the draw once, however many of its rails are free. The result
// is an empty text when the station is full.
std::string StationRailsModel::getRandomFreeRailType() const {
    std::vector<std::string> types;
    for (const char* type : RAIL_TYPES) {
        if (!railsOf(type).free.empty()) {
            types.emplace_back(type);
        }
    }
    return types.empty() ? std::string() : types[core::ArrayUtils::getRandomIndex(types)];
}

// With 3 rails this looks for id 2. With none it looks for -1, which the list does not hold, so
// the answer is no.
bool StationRailsModel::isFreeLastRail(const std::string& railType) const {
    const Rails& rails = railsOf(railType);
    return std::ranges::find(rails.free, rails.count - 1) != rails.free.end();
}

// Takes the rail that has been free longest and removes it from the list, so the caller owns it
// until releaseRailId. NO_RAIL means that none is free.
int StationRailsModel::getFreeRailId(const std::string& railType) {
    std::deque<int>& free = railsOf(railType).free;
    if (free.empty()) {
        return TrainModel::NO_RAIL;
    }
    const int railId = free.front();
    free.pop_front();
    return railId;
}

// Unlike getFreeRailId, this refuses an unknown type, which railsOf would otherwise treat as
// classic.
int StationRailsModel::getLastFreeRailId(const std::string& railType) {
    if (!isOneOf(railType, {RailType::CASSIC, RailType::MAGLEV, RailType::HYPERLOOP}) || !isFreeLastRail(railType)) {
        return TrainModel::NO_RAIL;
    }
    Rails& rails = railsOf(railType);
    std::erase(rails.free, rails.count - 1);
    return rails.count - 1;
}

// A released rail joins the end of the queue: after taking 0 from 0, 1, 2 and returning it, the
// next train gets 1. A train without a rail releases nothing.
void StationRailsModel::releaseRailId(int railId, const std::string& railType) {
    if (railId != TrainModel::NO_RAIL) {
        railsOf(railType).free.push_back(railId);
    }
}

// Trains

bool StationRailsModel::hasTrain(const std::string& trainId) const {
    return std::ranges::any_of(_trains, [&](const TrainModel* train) { return train->uid() == trainId; });
}

bool StationRailsModel::isStationWithoutLocalAndITTrains() const {
    return std::ranges::any_of(_trains, [](const TrainModel* train) {
        return isOneOf(train->trainType(), {TrainType::IT, TrainType::LOCAL});
    });
}

int StationRailsModel::addTrainToRail(TrainModel* trainModel, bool addTrainOnlyToLastRail) {
    trainModel->setStationId(_stationId);
    const std::string railType = trainModel->railType();
    const int railId = addTrainOnlyToLastRail ? getLastFreeRailId(railType) : getFreeRailId(railType);
    if (railId == TrainModel::NO_RAIL) {
        return railId;
    }
    // From here the rail belongs to the train. The arrival is set up before the signal, so
    // listeners find the train on its rail with its drive data filled in.
    trainModel->setRailId(railId);
    _trains.emplace_back(trainModel);
    ++_trainsChanges;
    _settledAt = NOT_SETTLED;
    startArrival(trainModel);
    onTrainAdded.dispatch({trainModel, this});
    return railId;
}

void StationRailsModel::removeTrain(TrainModel* trainModel, bool ignoreDispatch) {
    // The id is read before it is cleared, because releaseRailId needs it further down.
    const int railId = trainModel->railId();
    trainModel->setRailId(TrainModel::NO_RAIL);
    trainModel->setStationId({});
    trainModel->renderData()->alpha = 0;
    trainModel->setSubState(TrainSubState::IDLE);
    releaseRailId(railId, trainModel->railType());
    core::ArrayUtils::removeItem(_trains, trainModel);
    ++_trainsChanges;
    _settledAt = NOT_SETTLED;
    // The signal comes last, when the rail is free again and the train is out of the list, so a
    // listener may give the rail to another train at once.
    if (!ignoreDispatch) {
        onTrainRemoved.dispatch({trainModel, this});
    }
}

void StationRailsModel::removeAllTrains() {
    // The loop runs over a copy, since removeTrain takes items out of _trains.
    for (const auto& train : TrainList(_trains)) {
        removeTrain(train, true);
    }
}

// The phases of a visit

void StationRailsModel::onUpdateInBrackground() {
    // While the stage is active the frame updates do this work, so the timer only steps in when it
    // is not.
    if (!StaticContext::getApplicationStage()->isActive()) {
        onUpdate();
    }
}

void StationRailsModel::onUpdate() {
    const double now = _timeService->currentServerTime();
    // The last time is replaced even if the update ends early below. Otherwise the first step
    // after a long rest would cover the whole rest and skip the animation.
    const double pantographStep = (now - std::exchange(_lastUpdateTime, now)) / PANTOGRAPH_FRAME_MS;
    TrainRenderData::currentTime = now;
    // Trains that all stand with nothing to do, as most of them do at most stations, are not read again until
    // something changes.
    if (_settledAt == TrainModel::phaseChanges()) {
        return;
    }

    // Backwards, because a train may leave the list on its turn, and another join the end in its place.
    const std::uint64_t phaseChangesBefore = TrainModel::phaseChanges();
    // Both counters are noted before the loop, to tell afterwards whether something changed during
    // it.
    const std::uint64_t trainsChangesBefore = _trainsChanges;
    _settledAt = NOT_SETTLED;
    bool settled = true;
    for (std::size_t index = _trains.size(); index-- > 0;) {
        // More than one train can leave during a single turn, which may put the index past the end
        // of the shortened list.
        if (index < _trains.size()) {
            // The call has to stand on the left of the &&. On the right it would be skipped for
            // the remaining trains as soon as one was still busy.
            settled = updateTrain(_trains[index], now, pantographStep) && settled;
        }
    }
    // A train changed or joined or left on the way may have been passed over already.
    if (settled && TrainModel::phaseChanges() == phaseChangesBefore && _trainsChanges == trainsChangesBefore) {
        _settledAt = phaseChangesBefore;
    }
}

// Returns true when the train needs no further updates until something changes, and false when it
// moved, left or still has a phase to finish.
bool StationRailsModel::updateTrain(TrainModel* train, double now, double pantographStep) {
    // Trains of these types hold no place on the rails, whatever their state, and are taken off at
    // the next update.
    if (isOneOf(train->trainType(), {TrainType::IT, TrainType::CONSTRUCTION_YARD, TrainType::DESTROYED})) {
        train->setSubState(TrainSubState::IDLE);
        removeTrain(train);
        return false;
    }
    if (isOneOf(train->state(), {TrainState::LOCAL_AT_STATION, TrainState::LOCAL_IN_DESTINATION, TrainState::NPC_FULL,
                                 TrainState::PROMO_ON_THE_ROAD})) {
        return updateStanding(train, now, pantographStep);
    }
    if (isOneOf(train->state(), {TrainState::LOCAL_TO_DESTINATION, TrainState::LOCAL_TO_STATION, TrainState::NPC_IDLE,
                                 TrainState::DEPOT_IN_DEPOT, TrainState::PROMO_IDLE})) {
        updateLeaving(train, now, pantographStep);
        return false;
    }
    // A train in a state from neither group is left as it is and counts as settled.
    return true;
}

bool StationRailsModel::updateStanding(TrainModel* train, double now, double pantographStep) {
    // Read before any branch changes it.
    const std::string_view subState = train->subState();
    if (subState == TrainSubState::ARRIVING) {
        if (stepArrival(train, now)) {
            train->setSubState(getPantographDownSubState(train));
        }
        return false;
    }
    if (subState == TrainSubState::PANTOGRAPH_DOWN) {
        const bool isInDestination = train->state() == TrainState::LOCAL_IN_DESTINATION;
        // lowerPantograph comes first so that it runs for each train. Only at a destination does
        // the end of the lowering also bring the train's state up to date.
        if (lowerPantograph(train, pantographStep) && isInDestination) {
            refreshState(train, now);
        }
        return false;
    }
    return true;
}

// Brings a train from any phase to its departure. One that is still arriving finishes that first
// and turns idle, and the departure starts on the following update.
void StationRailsModel::updateLeaving(TrainModel* train, double now, double pantographStep) {
    if (train->isLeftBehind(now)) {
        leaveAtOnce(train, now);
        return;
    }
    // Read before any branch changes it.
    const std::string_view subState = train->subState();
    if (subState == TrainSubState::ARRIVING) {
        if (stepArrival(train, now)) {
            train->setSubState(TrainSubState::IDLE);
        }
    } else if (subState == TrainSubState::PANTOGRAPH_DOWN && train->state() == TrainState::LOCAL_TO_STATION) {
        // A train bound for its station finishes lowering and then starts from idle, while trains
        // in the other leaving states turn the movement round and raise the pantograph.
        lowerPantograph(train, pantographStep);
    } else if (subState == TrainSubState::PANTOGRAPH_DOWN || subState == TrainSubState::PANTOGRAPH_UP) {
        raisePantograph(train, now, pantographStep);
    } else if (subState == TrainSubState::IDLE) {
        startDeparture(train, now);
    } else if (subState == TrainSubState::DEPARTING) {
        stepDeparture(train, now);
    }
}

void StationRailsModel::leaveAtOnce(TrainModel* train, double now) {
    // The time for leaving went by unseen, as after a suspend: the train goes without the animation, and catches up
    // with its times before anyone can tap it.
    removeTrain(train);
    // Listeners thus hear of the removal before they hear of the new state.
    refreshState(train, now);
}

// Sets up the whole drive at once, since stepArrival only reads the start time and positions and
// works out the rest from the clock.
void StationRailsModel::startArrival(TrainModel* train) {
    const bool isInDestination = train->state() == TrainState::LOCAL_IN_DESTINATION;
    const double arrival = isInDestination ? train->arrivalToDestination() : train->arrival();
    const double now = _timeService->currentServerTime();
    // A train that came home unseen has stood there since its arrival, as the trains do when the station is first
    // filled.
    const bool arrivedUnseen = train->cameHomeUnseen(now);

    TrainRenderData& drive = *train->renderData();
    drive.setPantographUp();
    if (arrivedUnseen && getPantographDownSubState(train) == TrainSubState::PANTOGRAPH_DOWN) {
        drive.pantographFrame = TrainRenderData::PANTOGRAPH_FRAME_DOWN;
    }
    // With the real arrival time as its start, a train that came a minute ago has its drive behind
    // it and stands at the first update. A train seen arriving starts its drive now.
    drive.renderTime = (_initialized && !arrivedUnseen ? now : arrival) / 1000;
    drive.endPos = getArrivalEndPos(_stationWidthInGrids, train);
    // The train enters at the left edge of the view, but never to the right of its stopping place,
    // from where it would have to jump back.
    drive.startPos = std::min(drive.endPos, _camEdgeLeft);
    drive.x = drive.startPos;
    drive.travelX = drive.x;
    drive.alpha = 1;
    train->setSubState(TrainSubState::ARRIVING);
    _soundService->playArrivalSound(train, _stationId);
}

bool StationRailsModel::stepArrival(const TrainModel* train, double now) const {
    TrainRenderData& drive = *train->renderData();
    const bool hasStopped = countArrivalPos(train, now);
    // The stopping place is set exactly at the end, because the computed position depends on when
    // the last update happened to fall.
    if (hasStopped) {
        drive.x = drive.endPos;
    }
    drive.travelX = drive.x;
    return hasStopped;
}

// Returns true on the update that completes the lowering, which also makes the train idle.
bool StationRailsModel::lowerPantograph(TrainModel* train, double pantographStep) {
    const bool isDown = train->renderData()->movePantographDown(pantographStep);
    if (isDown) {
        train->setSubState(TrainSubState::IDLE);
    }
    return isDown;
}

void StationRailsModel::raisePantograph(TrainModel* train, double now, double pantographStep) {
    if (train->renderData()->movePantographUp(pantographStep)) {
        // The departure clock starts again here. If raising took 0.6 seconds and the clock had
        // kept running, the train would jump ahead by that much of its drive.
        train->renderData()->renderTime = now / 1000;
        train->setSubState(TrainSubState::DEPARTING);
        _soundService->playDepartureSound(train, _stationId);
    }
}

void StationRailsModel::refreshState(TrainModel* train, double now) {
    // This has to be a copy, as updateModel may change the state. The event goes out only if it
    // really did.
    const std::string oldState = train->state();
    train->updateModel(now);
    if (train->state() != oldState) {
        _context->dispatch(
            make<TrainsModelEvent>(TrainsModelEvent::TRAIN_STATE_CHANGED, train->uid(), train->state(), oldState));
    }
}

void StationRailsModel::startDeparture(TrainModel* train, double now) {
    TrainRenderData& drive = *train->renderData();
    drive.renderTime = now / 1000;
    drive.startPos = drive.x;
    drive.fadeStartPos = getFadeoutStartPos();
    drive.fadeEndPos = getFadeoutEndPos(train);
    drive.endPos = drive.fadeEndPos;
    train->setSubState(getPantographUpSubState(train));
    // When the pantograph is still to be raised, raisePantograph plays the sound at the end of
    // that, so the sound goes with the first movement in both cases.
    if (train->subState() == TrainSubState::DEPARTING) {
        _soundService->playDepartureSound(train, _stationId);
    }
}

void StationRailsModel::stepDeparture(TrainModel* train, double now) {
    TrainRenderData& drive = *train->renderData();
    // The alpha is worked out from the position of the previous update, so the train may be drawn
    // fully faded for one step before it is removed.
    countFadeOutAlpha(train);
    // The train is gone when its time is up or when it has faded out, whichever comes first.
    // Comparing with exactly 0 works because countFadeOutAlpha cuts off at 0.
    const bool isGone = countDeparturePos(train, now) || drive.alpha == 0;
    if (isGone) {
        drive.x = drive.endPos;
    }
    drive.travelX = drive.x;
    if (isGone) {
        train->setSubState(TrainSubState::IDLE);
        removeTrain(train);
    }
}

// Positions

double StationRailsModel::getArrivalEndPos(int stationWidthInGrids, const TrainModel* trainModel) const {
    // Half a grid size per grid gives the width, and the result is the right edge of a station
    // centred in the world: a width of 1000 in a world of 3000 gives 2000, less the train's
    // offset.
    const double stationWidth = stationWidthInGrids * (StationViewConfig::BASE_GRID_SIZE * 0.5);
    return stationWidth + (StationViewConfig::WORLD_WIDTH - stationWidth) * 0.5 - getArrivalEndPosOffset(trainModel);
}

int StationRailsModel::getArrivalEndPosOffset(const TrainModel* trainModel) const {
    // The settings are in authoring units, of which two make a scene unit.
    const auto settings = StaticContext::getGameSettingsDefinitions();
    // Halving whole numbers drops the remainder, so 15 becomes 7. With halved settings of 10 and
    // 15, a train at depth 4 stops 70 to the left of the station's edge.
    const int startOffset = settings->getSettingInt(GameSettingId::TRAIN_START_OFFSET) / 2;
    const int offsetPerRail = settings->getSettingInt(GameSettingId::TRAIN_POS_OFFSET) / 2;
    return startOffset + getRailDepth(trainModel) * offsetPerRail;
}

// Counts the rails in the order hyperloop, maglev, classic, and higher ids give smaller depths.
// With 1, 2 and 3 rails of these types, maglev rail 0 has depth 3 - 0 + 1 = 4 and classic rail 0
// has depth 7.
int StationRailsModel::getRailDepth(const TrainModel* train) const {
    const std::string railType = train->railType();
    int railsUpToType = 0;
    for (const char* type : {RailType::HYPERLOOP, RailType::MAGLEV, RailType::CASSIC}) {
        railsUpToType += railsOf(type).count;
        if (railType == type) {
            return railsUpToType - train->railId() + 1;
        }
    }
    // An unknown type gets no depth, so only the start offset applies to it.
    return 0;
}

double StationRailsModel::getFadeoutStartPos() const {
    return StationViewConfig::WORLD_WIDTH;
}

double StationRailsModel::getFadeoutEndPos(const TrainModel* train) const {
    return StationViewConfig::WORLD_WIDTH + train->fadeOutDist();
}

// Works out the position from the time elapsed, not from the last position, so uneven updates do
// not add up to an error. Returns true once the arrival time has passed.
bool StationRailsModel::countArrivalPos(const TrainModel* train, double timeNow) const {
    TrainRenderData& drive = *train->renderData();
    const TrainHelper::Drive boost = _trainHelper->drive(train);
    const double speed = boost.speed;
    const double brakeTime = boost.brakeTime;
    const double duration = boost.arrivalTime;
    const double runTime = duration - brakeTime;
    const double elapsed = timeNow / 1000 - drive.renderTime;

    // Full speed is followed by even braking. At speed 100 with 5 seconds in all and 2 for
    // braking, the train has gone 300 after 3 seconds, 375 after 4 and 400 after 5. Past the end
    // the formula would run backwards, but stepArrival then sets the stopping place. Without a
    // brake time the division must not happen.
    if (elapsed > runTime && brakeTime > 0) {
        const double braked = (elapsed - runTime) / brakeTime;
        drive.x = drive.startPos + speed * runTime + brakeTime * speed * (braked - braked * braked * 0.5);
    } else {
        drive.x = drive.startPos + speed * elapsed;
    }
    return elapsed >= duration;
}

// Mirrors countArrivalPos with even acceleration followed by a steady speed. The speed is divided
// by the slowdown, but the acceleration time is not stretched.
bool StationRailsModel::countDeparturePos(const TrainModel* train, double timeNow) const {
    TrainRenderData& drive = *train->renderData();
    const TrainHelper::Drive boost = _trainHelper->drive(train);
    const double speed = boost.speed / DEPARTURE_SLOWDOWN;
    const double accelerationTime = boost.accelerationTime;
    const double elapsed = timeNow / 1000 - drive.renderTime;

    // Both branches meet at the end of the acceleration: with a reduced speed of 100 and 4
    // seconds, each gives 200 there. An acceleration time of 0 takes the other branch, which
    // divides by nothing.
    if (elapsed <= accelerationTime && accelerationTime > 0) {
        const double gained = elapsed / accelerationTime;
        drive.x = drive.startPos + accelerationTime * (speed * (gained * gained * 0.5));
    } else {
        drive.x = drive.startPos + accelerationTime * speed * 0.5 + speed * (elapsed - accelerationTime);
    }
    // The time grows by the factor by which the speed shrinks, so 10 seconds become about 12.3.
    return elapsed >= boost.departureTime * DEPARTURE_SLOWDOWN;
}

void StationRailsModel::countFadeOutAlpha(const TrainModel* train) const {
    TrainRenderData& drive = *train->renderData();
    // The train is opaque up to the world's edge and then fades evenly over its fade distance:
    // with a distance of 200, it has an alpha of 0.25 at 150 beyond the edge. Further out the
    // value would turn negative, so it is held at 0.
    drive.alpha = drive.x < drive.fadeStartPos ? 1 : std::max(0.0, (drive.fadeEndPos - drive.x) / train->fadeOutDist());
}

} // namespace duzeva::game
