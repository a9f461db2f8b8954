/*
 * Moves one train through its states. Actions such as sendToDestination set the departure and
 * arrival, and updateModel, called in every frame, compares the clock with these times and moves
 * the state on. The stages of a local trip are fixed shares of the time between the two, so
 * changing either time shifts them all. State changes go through setState, which signals the
 * listeners at once, so what they read should be settled before it. The load is replaced as a
 * whole, and must be cleared before a new one goes in.
 */
#include "game/model/train/TrainModel.h"

#include "core/log/Logger.h"
#include "core/util/ReflectUtil.h"
#include "game/core/GameSettingValues.h"
#include "game/core/StaticContext.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/ITDestinationDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/RailType.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/model/train/ITTrainProfitCalculator.h"
#include "game/model/train/TrainCargoType.h"
#include "game/model/train/TrainProfitCalculator.h"
#include "game/model/train/TrainUtil.h"
#include "runtime/Class.h"
#include "runtime/Exception.h"

#include <cmath>
#include <fmt/format.h>
#include <string_view>

namespace duzeva::game {

namespace {

/// More passengers, or mail, than any train has room for.
constexpr double UNLIMITED_SUPPLY = 999999999;

// Not a price: the answer when the train has no destination, or when no matrix or no fitting row
// is found.
constexpr int NO_SPEED_UP = -1;

/// The states through which time moves a local train on its trip, in order. Views of known length, as every
/// train's update compares its state with them in each frame.
constexpr std::string_view LOCAL_TRIP[] = {TrainState::LOCAL_TO_DESTINATION, TrainState::LOCAL_IN_DESTINATION,
                                           TrainState::LOCAL_TO_STATION, TrainState::LOCAL_AT_STATION};
// The index of the last entry of LOCAL_TRIP, and must change with it.
constexpr int AT_HOME = 3;
// Stands for a train at home or cancelled as well, since localTripStage finds just the first three
// stages.
constexpr int NOT_ON_A_TRIP = -1;

/// How long after time brought a train home unseen the rails may still place it without its drive in: the rails
/// hear of the change at once, but a station that is shown a moment later still counts.
constexpr double CAME_HOME_UNSEEN_FOR_MS = 1000;

Ref<core::ILogger> logger() {
    return core::Logger::getLogger(classOf<TrainModel>());
}

std::string shown(const std::string& text) {
    return text.empty() ? "null" : text;
}

} // namespace

// Type and state

void TrainModel::setTrainType(const std::string& value) {
    // Checked before anything is touched, so a refused change leaves the train as it was. The last
    // destinations are kept below, and clearResendData can drop them.
    if (!canChangeType()) {
        throw Exception(fmt::format("Can't change train type. currentType: {}, currentState: {}, newType: {}",
                                    shown(_trainType), shown(_state), shown(value)));
    }
    _trainType = value;
    ++sPhaseChanges;
    setDefaultState();
    _contractorClones.clear();
    _departure = 0;
    _arrival = 0;
    _destinationDef = nullptr;
    _itDestinationDef = nullptr;
    clearLoad();
}

// A train can change its type when it is at rest: a local one at home and empty, an international
// one idle. Visitors cannot. A type that is not listed, DESTROYED among them, throws instead of
// giving false.
bool TrainModel::canChangeType() const {
    if (_trainType == TrainType::CONSTRUCTION_YARD) {
        return true;
    }
    if (_trainType == TrainType::LOCAL) {
        return _state == TrainState::LOCAL_AT_STATION && isEmpty();
    }
    if (_trainType == TrainType::DEPOT) {
        return _state == TrainState::DEPOT_IN_DEPOT;
    }
    if (_trainType == TrainType::IT) {
        return _state == TrainState::IT_IDLE;
    }
    if (isVisitor()) {
        return false;
    }
    throw Exception("Unknown train type!" + shown(_trainType));
}

bool TrainModel::isVisitor() const {
    return _trainType == TrainType::NPC || _trainType == TrainType::FRIEND_NPC || _trainType == TrainType::PROMO ||
           _trainType == TrainType::CONTRACTOR_IT || _trainType == TrainType::FRIEND_IT;
}

// Unlike setSubState, this signals even when the value is the same as before.
void TrainModel::setState(const std::string& value) {
    _state = value;
    ++sPhaseChanges;
    // The way home begins a train ride of its own, as the way out does in sendToDestination.
    if (_state == TrainState::LOCAL_TO_STATION) {
        _trainRideData->resetTrainRide();
    }
    signal(TrainModelSignalData::STATE_CHANGED);
}

void TrainModel::setDefaultState() {
    if (_trainType == TrainType::LOCAL) {
        setState(TrainState::LOCAL_AT_STATION);
    } else if (_trainType == TrainType::IT) {
        setState(TrainState::IT_IDLE);
    } else if (_trainType == TrainType::DEPOT) {
        setState(TrainState::DEPOT_IN_DEPOT);
    } else if (_trainType == TrainType::CONSTRUCTION_YARD || _trainType == TrainType::DESTROYED) {
        setState({});
    } else {
        // The visitors' types have no default state, so the train keeps the state it had.
        logger()->warn("You should not change train type to this type: {0}", {_trainType});
    }
}

void TrainModel::setSubState(const std::string& value) {
    // Without this, setting the same phase again would compute the drive anew and signal a change
    // that did not happen.
    if (value == _subState) {
        return;
    }
    _subState = value;
    ++sPhaseChanges;
    // Done before the signal, so that listeners who start the drive find its duration ready. The
    // render data must hold the bounds by now.
    if (_subState == TrainSubState::ARRIVING) {
        updateArrivalTime();
    } else if (_subState == TrainSubState::DEPARTING) {
        updateDepartureTime();
    }
    computeIsHighlighted();
    signal(TrainModelSignalData::SUBSTATE_CHANGED);
}

void TrainModel::signal(const char* type) {
    onSignal.dispatch({type, this});
}

// Make-up

Ref<WagonDefinition> TrainModel::getWagonDefinition(int index) const {
    return index >= 0 && index < numWagons() ? _wagonsDef[index] : nullptr;
}

std::string TrainModel::railType() const {
    return _locoDef->railType();
}

void TrainModel::fromDescriptor(const ITrain* trainDescriptor) {
    _locoDef = trainDescriptor->getLocoDefinition();
    _wagonsDef = TrainUtil::getWagons(trainDescriptor);
    // The order counts: this reads the new locomotive and sets _fadeOutDist, which measure needs
    // for the width. measure in turn reads the new wagons.
    updateMovementSettings();
    measure();
    clearLoad();
}

void TrainModel::measure() {
    _cargoType = CargoType::getTrainCargoType(this);
    _renderedWidth = TrainUtil::computeRenderedWidth(this, _fadeOutDist);
}

std::vector<std::string> TrainModel::getCargoWagonsMaterials() const {
    if (_cargoType != CargoType::CARGO) {
        return {};
    }
    std::vector<std::string> ids;
    // One entry for each wagon that has a material, so two wagons with the same material give it
    // twice.
    for (const auto& wagon : _wagonsDef) {
        if (!wagon->materialId().empty()) {
            ids.push_back(wagon->materialId());
        }
    }
    return ids;
}

// Costs

int TrainModel::slots() const {
    return _locoDef->eraLevelDef()->slotOccupation();
}

std::string TrainModel::chargeMaterialId() const {
    return _locoDef->eraLevelDef()->chargeMaterialId();
}

int TrainModel::dispatchTax() const {
    return _locoDef->dispatchTax();
}

int TrainModel::dispatchXp() const {
    return _locoDef->dispatchXp();
}

int TrainModel::getSpeedUpGemsCost(double currentTime) const {
    if (!_destinationDef && !_itDestinationDef) {
        return NO_SPEED_UP;
    }
    const Value matrix =
        StaticContext::getGameSettingsDefinitions()->getSettingJSON(GameSettingId::LOCAL_SPEED_UP_MATRIX);
    if (matrix.isNull()) {
        logger()->error("Speedup matrix is null!");
        return NO_SPEED_UP;
    }
    // From milliseconds to minutes, the unit of the matrix: 150000 ms left are 2.5 minutes.
    const double minutes = (_arrival - currentTime) / 60000;
    for (const Value& row : matrix.items()) {
        const auto field = [&](std::string_view name) { return core::ReflectUtil::getFloatField(row, name); };
        // The upper bound is left out, so adjoining rows do not overlap: with rows 0 to 10 and 10
        // to 30, exactly 10 minutes fall into the second.
        if (field("from") <= minutes && minutes < field("to")) {
            // A quadratic in the minutes left, rounded up. With A 0, B 0.5 and C 1, 5 minutes give
            // 3.5 and cost 4.
            return ceilToInt(field("A") * minutes * minutes + field("B") * minutes + field("C"));
        }
    }
    return NO_SPEED_UP;
}

// The passing of time

// Each train runs these in every frame, so its type, phase and state are compared as views of known length: a text
// of another length is told apart without reading it, where a comparison with a plain character pointer compares
// the bytes each time.
void TrainModel::updateModel(double currentTime) {
    const std::string_view type = _trainType;
    // International trains come before the check of the phase, so their trip goes on whatever the
    // phase is. Other trains keep their state until the phase is IDLE again.
    if (type == TrainType::IT) {
        updateInternational(currentTime);
        return;
    }
    if (std::string_view(_subState) != TrainSubState::IDLE) {
        return;
    }
    if (type == TrainType::LOCAL) {
        updateLocal(currentTime);
    } else if (type == TrainType::CONTRACTOR_IT) {
        updateContractorVisit(currentTime);
    } else if (std::string_view(_state) == TrainState::NPC_FULL && isExpiredFriendIt(currentTime)) {
        setState(TrainState::NPC_IDLE);
    }
}

void TrainModel::updateLocal(double currentTime) {
    // A cancelled train is in none of the stages of a trip; all it waits for is its new arrival.
    if (std::string_view(_state) == TrainState::LOCAL_CANCELLED) {
        moveHome(currentTime);
        return;
    }
    const int stage = localTripStage(_state);
    const int due = localTripStageByTimes(currentTime);
    // Time does not move a train back, though due can be below stage. Take a departure at 0, an
    // arrival at 100 and a share of 0.6 for leaving the destination: a clickOut at 50 moves the
    // arrival to 90, so the train is on its way home while the times put its leaving at 54.
    if (stage == NOT_ON_A_TRIP || due <= stage) {
        return;
    }
    // Left far behind, by a suspend or a minimised window, the train skips what it missed instead of playing one state
    // and its rail animation at each update. One that holds a rail waits until the rails let it go. A train that is
    // only a little late, as after a long drive out of the station, still passes every state.
    if (due > stage + 1 && _railId == NO_RAIL && isLeftBehind(currentTime)) {
        moveToStage(due, currentTime);
        return;
    }
    // A train on its way home that still holds a rail stands at the destination, about to drive off: the rails let
    // it go first. Far behind, it would otherwise be home in the same frame in which the rails, as it lowered its
    // pantograph, moved it on to the way home, and stay on the destination's rail.
    if (std::string_view(_state) == TrainState::LOCAL_TO_STATION && _railId != NO_RAIL) {
        return;
    }
    // One stage for each update, so with stage 0 and due 2 the train goes to 1 now and to 2 in a
    // later frame.
    moveToStage(stage + 1, currentTime);
}

int TrainModel::localTripStage(const std::string& state) {
    // Stops short of AT_HOME, so a train at home counts as not on a trip. Otherwise updateLocal
    // would measure a resting train by times that are long past.
    for (int stage = 0; stage < AT_HOME; ++stage) {
        if (state == LOCAL_TRIP[stage]) {
            return stage;
        }
    }
    return NOT_ON_A_TRIP;
}

int TrainModel::localTripStageByTimes(double currentTime) const {
    // The latest limit is tested first, so the first match is the furthest stage reached. At
    // exactly _arrival the train is still on its way, which agrees with the check in moveHome.
    if (currentTime > _arrival) {
        return AT_HOME;
    }
    if (currentTime > timeAtShareOfTrip(PRC_IN_DESTINATION_DEPARTURE)) {
        return AT_HOME - 1;
    }
    return currentTime > timeAtShareOfTrip(PRC_IN_DESTINATION_ARRIVE) ? 1 : 0;
}

void TrainModel::moveToStage(int stage, double currentTime) {
    // Coming home has a check and a note of its own, so it does not go through the plain change of
    // state below.
    if (stage == AT_HOME) {
        moveHome(currentTime);
        return;
    }
    setState(std::string(LOCAL_TRIP[stage]));
    resetClickOut();
}

void TrainModel::moveHome(double currentTime) {
    // A cancelled train gets here in every frame, and must wait until its arrival has passed.
    if (currentTime <= _arrival) {
        return;
    }
    // Noted before setState, because the rails hear of the new state at once and may ask
    // cameHomeUnseen.
    if (currentTime - _arrival > LEFT_BEHIND_MS) {
        _cameHomeUnseenAt = currentTime;
    }
    setState(TrainState::LOCAL_AT_STATION);
    resetClickOut();
}

bool TrainModel::isLeftBehind(double currentTime) const {
    if (_trainType != TrainType::LOCAL) {
        return false;
    }
    // Lateness counts from the end of the present state, not of the trip. The arrival ends both
    // the way home and the way back after a cancel, so it is the default.
    double endOfState = _arrival;
    if (_state == TrainState::LOCAL_TO_DESTINATION) {
        endOfState = timeAtShareOfTrip(PRC_IN_DESTINATION_ARRIVE);
    } else if (_state == TrainState::LOCAL_IN_DESTINATION) {
        endOfState = timeAtShareOfTrip(PRC_IN_DESTINATION_DEPARTURE);
    } else if (_state != TrainState::LOCAL_TO_STATION && _state != TrainState::LOCAL_CANCELLED) {
        // Other states, such as standing at the station, have no end that time could pass.
        return false;
    }
    return currentTime - endOfState > LEFT_BEHIND_MS;
}

bool TrainModel::cameHomeUnseen(double currentTime) const {
    // For a train noted at 5000 this holds up to 5999 and no longer at 6000.
    return _state == TrainState::LOCAL_AT_STATION && currentTime - _cameHomeUnseenAt < CAME_HOME_UNSEEN_FOR_MS;
}

void TrainModel::updateInternational(double currentTime) {
    // One step for each update: a train whose trip is long over passes through IT_ON_THE_ROAD
    // first and is idle an update later. Unlike returnToIdle, this keeps the destination, the
    // times and the load.
    if (_state == TrainState::IT_ON_THE_ROAD_CANCELLABLE &&
        currentTime >= _departure + GameSettingValues::SHIPMENT_CANCEL_TIME) {
        setState(TrainState::IT_ON_THE_ROAD);
    } else if (_state == TrainState::IT_ON_THE_ROAD && currentTime > _arrival) {
        setState(TrainState::IT_IDLE);
    }
}

void TrainModel::updateContractorVisit(double currentTime) {
    // The wait is in seconds, the times in milliseconds. An arrival at 10000 with a wait of 60
    // ends at 70000: the train is full at 69999 and idle from 70000 on.
    const double endOfVisit = _arrival + _contractorDef->itWaitDuration() * 1000.0;
    if (_state == TrainState::NPC_IDLE && _arrival <= currentTime && currentTime < endOfVisit) {
        setState(TrainState::NPC_FULL);
    } else if (_state == TrainState::NPC_FULL && currentTime >= endOfVisit) {
        setState(TrainState::NPC_IDLE);
    }
}

bool TrainModel::isExpiredFriendIt(double currentTime) const {
    // _validUntil is in seconds, currentTime in milliseconds.
    return _trainType == TrainType::FRIEND_IT && currentTime >= _validUntil * 1000;
}

bool TrainModel::willLeaveDestinationImmediately(double currentTime) const {
    // True when less than the minimum stay is left before the train sets off for home, and also
    // when that moment has passed.
    return timeAtShareOfTrip(PRC_IN_DESTINATION_DEPARTURE) - MIN_VALID_TIME_IN_DESTINATION < currentTime;
}

double TrainModel::timeAtShareOfTrip(double share) const {
    // With a departure at 1000 and an arrival at 5000, a share of 0.25 is the time 2000.
    return _departure + (_arrival - _departure) * share;
}

// Actions

void TrainModel::sendToDestination(DestinationDefinition* destinationDef, double currentTime, int playerLevel,
                                   double passengersCount, double postCount) {
    if (_trainType != TrainType::LOCAL || _state != TrainState::LOCAL_AT_STATION || !isEmpty()) {
        throw Exception("Type of train must be LOCAL and state AT_STATION_EMPTY, train:" + fullInfo());
    }
    _destinationDef = destinationDef;
    // The trip time comes in seconds. It covers the way out, the stay and the way home.
    _arrival = currentTime + _destinationDef->time() * 1000.0;
    _departure = currentTime;
    // Both times must be set by now, as the share is taken between them.
    _arrivalToDestination = timeAtShareOfTrip(PRC_IN_DESTINATION_ARRIVE);
    _trainRideData->resetTrainRide();
    // Comes after the times, since whistleSeed is made from them, and before setState, so that
    // listeners find the train loaded.
    loadProfit(playerLevel, passengersCount, postCount, true);
    _destinationLastDef = destinationDef;
    setState(TrainState::LOCAL_TO_DESTINATION);
    computeIsFull();
}

std::uint32_t TrainModel::whistleSeed() const {
    return TrainProfitCalculator::whistleSeed(_serverId, _departure, _arrival);
}

void TrainModel::loadProfit(int playerLevel, double passengersCount, double postCount, bool generateWhistle) {
    const DestinationDefinition& destination = *_destinationDef;
    // A cargo train's profit takes no account of the passengers and mail on offer.
    if (_cargoType == CargoType::CARGO) {
        loadTrain(TrainProfitCalculator::calculateCargoTrainProfit(this, whistleSeed(), &destination, playerLevel,
                                                                   generateWhistle));
    } else {
        loadTrain(TrainProfitCalculator::calculatePassengerTrainProfit(this, whistleSeed(), passengersCount, postCount,
                                                                       &destination, playerLevel, generateWhistle));
    }
}

void TrainModel::sendToITDestination(ITDestinationDefinition* destinationDef, double fullTripTime, double currentTime,
                                     std::vector<std::string> contractorIds, std::vector<std::string> friendIds,
                                     MaterialsAndXpLoad* trainLoad) {
    _itDestinationDef = destinationDef;
    _contractorIds = std::move(contractorIds);
    _friendIds = std::move(friendIds);
    _contractorClones.clear();
    // Rounded to whole seconds: 12499 becomes 12000 and 12500 becomes 13000, so the departure may
    // lie up to half a second ahead of currentTime.
    _departure = roundHalfUp(currentTime / 1000) * 1000;
    _arrival = _departure + fullTripTime * 1000;
    setITTrainLoad(trainLoad);
    // A second copy of the trip, which stays when returnToIdle drops the destination.
    _itDestinationLastDef = _itDestinationDef;
    _contractorLastIds = _contractorIds;
    _friendLastIds = _friendIds;
    setState(TrainState::IT_ON_THE_ROAD_CANCELLABLE);
}

void TrainModel::setITTrainLoad(MaterialsAndXpLoad* trainLoad) {
    _itTrainLoad = trainLoad;
    // Derived from the load just stored, so setting both here keeps them in step. The locomotive
    // must be known, as its era level goes into the gold profit.
    _itTrainLoadWithProfit = ITTrainProfitCalculator::calculateGoldProfit(trainLoad, _locoDef->eraLevelDef(), true);
}

void TrainModel::speedUp(double currentTime, int playerLevel) {
    if (_trainType == TrainType::IT) {
        // For an international train, a speed-up ends the trip at once and clears its ordinary
        // load.
        returnToIdle();
        return;
    }
    const bool isTravelling = _state == TrainState::LOCAL_TO_DESTINATION ||
                              _state == TrainState::LOCAL_IN_DESTINATION || _state == TrainState::LOCAL_TO_STATION;
    if (_trainType != TrainType::LOCAL || !isTravelling) {
        return;
    }
    // Read before clearLoad wipes it. The profit is then worked out afresh without drawing a
    // whistle, and the one the train had is put back.
    const bool hadWhistle = _trainLoad->whistles() > 0;
    clearLoad();
    // The supply is so large that the number of passengers or the amount of mail does not limit
    // the new load.
    loadProfit(playerLevel, UNLIMITED_SUPPLY, UNLIMITED_SUPPLY, false);
    if (hadWhistle) {
        addWhistle();
    }
    // Changed after loadProfit, so that the seed there still comes from the planned arrival.
    _arrival = currentTime;
    setState(TrainState::LOCAL_AT_STATION);
    computeIsFull();
}

void TrainModel::cancelTrain(double currentTime) {
    if (_trainType == TrainType::LOCAL) {
        if (_state != TrainState::LOCAL_TO_DESTINATION) {
            throw Exception("Train state is NOT TO_DESTINATION! trainId: " + _uid);
        }
        // The way back ends no earlier than a fixed time after departure. If that time were 5000
        // and the departure 10000, a cancel at 12000 would bring the train home after 15000, and
        // one at 18000 just after 18000.
        _arrival = std::max(_departure + GameSettingValues::MOVE_BACK_TRAIN_CANCEL_TIME, currentTime);
        _arrivalToDestination = 0;
        _destinationDef = nullptr;
        // Goes as well, so a cancelled trip leaves no last destination behind; speedUp and
        // clickOut keep it.
        _destinationLastDef = nullptr;
        clearLoad();
        setState(TrainState::LOCAL_CANCELLED);
    } else if (_trainType == TrainType::IT) {
        if (_state != TrainState::IT_ON_THE_ROAD_CANCELLABLE) {
            throw Exception("Train state is NOT IT_CANCELLABLE! trainId: " + _uid);
        }
        _itDestinationLastDef = nullptr;
        returnToIdle();
    }
}

// Leaves _itDestinationLastDef alone: cancelTrain clears it beforehand, while speedUp keeps it.
void TrainModel::returnToIdle() {
    _itDestinationDef = nullptr;
    _contractorClones.clear();
    _departure = 0;
    _arrival = 0;
    clearLoad();
    setState(TrainState::IT_IDLE);
}

void TrainModel::clickOut(double currentTime) {
    const bool isLocal = _trainType == TrainType::LOCAL;
    if (isLocal && _state == TrainState::LOCAL_IN_DESTINATION) {
        // The way home keeps its planned length, counted from the click. On a trip of 100000 ms
        // with the share at 0.6, the train is home 40000 ms from now, however early it was
        // clicked.
        _arrival = currentTime + (_arrival - _departure) * (1 - PRC_IN_DESTINATION_DEPARTURE);
        setState(TrainState::LOCAL_TO_STATION);
    } else if (isLocal && _state == TrainState::LOCAL_AT_STATION) {
        // The state stays LOCAL_AT_STATION: an emptied train is already where it can be sent off
        // again.
        clearLoad();
        _departure = 0;
        _arrivalToDestination = 0;
        _destinationDef = nullptr;
    } else if (_trainType != TrainType::PROMO) {
        clearLoad();
        setState(TrainState::NPC_IDLE);
    }
    resetClickOut();
    computeIsHighlighted();
}

void TrainModel::resetClickOut() {
    _isClickedOut = false;
    // Listeners must hear of it, because isEmpty, and through it isWagonFull, depends on the flag.
    computeIsFull();
}

void TrainModel::sendNPCToStation(double currentTime) {
    _arrival = currentTime;
    setState(TrainState::NPC_FULL);
}

void TrainModel::sendPromoToStation(double currentTime) {
    _arrival = currentTime;
    setState(TrainState::PROMO_ON_THE_ROAD);
}

void TrainModel::sendPromoTrainAwayFromStation() {
    if (_trainType == TrainType::PROMO) {
        setState(TrainState::PROMO_IDLE);
    }
}

void TrainModel::sendTrainToSlot(const std::string& trainType, double currentTime) {
    setTrainType(trainType);
    if (_trainType == TrainType::DEPOT) {
        _arrivalToDestination = 0;
    } else if (_trainType == TrainType::LOCAL) {
        // Has to follow setTrainType, which sets the times to zero. Trains are offered rails by
        // arrival, so the train joins the queue as of now.
        _arrival = currentTime;
    }
}

void TrainModel::returnToSlot(const std::string& trainType, double arrival) {
    setTrainType(trainType);
    // Set after setTrainType has zeroed it. Unlike sendTrainToSlot, this takes the arrival from
    // the caller, so a train can get its earlier one back.
    _arrival = arrival;
}

void TrainModel::editTrain(const std::string& trainType, const ITrain* trainDescriptor) {
    // setTrainType checks this too, but by then fromDescriptor would have replaced the make-up and
    // the load of a train that may not be edited.
    if (!canChangeType()) {
        throw Exception(fmt::format("Can't edit train! trainId: {}, trainType: {}, trainState: {}", _uid,
                                    shown(_trainType), shown(_state)));
    }
    fromDescriptor(trainDescriptor);
    setTrainType(trainType);
}

void TrainModel::clearResendData() {
    _destinationLastDef = nullptr;
    _itDestinationLastDef = nullptr;
    _friendLastIds.clear();
    _contractorLastIds.clear();
}

// The load

bool TrainModel::isEmpty() const {
    // A train that is clicked out counts as empty although _trainLoad still holds its load.
    return _wagonsDef.empty() || _trainLoad->isEmpty() || _isClickedOut;
}

void TrainModel::loadTrain(TrainLoad* trainLoad) {
    // A second load would replace the first without a trace, so callers such as speedUp clear the
    // train beforehand.
    if (!isEmpty()) {
        throw Exception("Trying to load cargo to full wagon! train:" + fullInfo());
    }
    _trainLoad = trainLoad;
    _isClickedOut = false;
}

void TrainModel::clearLoad() {
    _locoIsHighlighted = false;
    _isClickedOut = false;
    _trainLoad = MaterialsAndXpLoad::emptyLoad();
}

void TrainModel::addWhistle() {
    // Sets the whistles to 1 instead of adding one; materials and xp are carried over.
    _trainLoad = make<MaterialsAndXpLoad>(MaterialsCollection::initBy(_trainLoad), _trainLoad->xp(), 1);
}

void TrainModel::addVideoRewardBonus(const IMaterialsCollection* bonus) {
    const auto materials = MaterialsCollection::initBy(_trainLoad);
    materials->addMaterials(bonus);
    _trainLoad = make<MaterialsAndXpLoad>(materials, _trainLoad->xp(), _trainLoad->whistles());
    _containsVideoRewardBonus = true;
}

Ref<TrainLoad> TrainModel::calculateRealProfit() const {
    // An international train keeps its load in _itTrainLoad, so _trainLoad would give a wrong
    // answer. calculateRealLoad does not check for this.
    if (_trainType == TrainType::IT) {
        throw Exception("Don't use calculateRealProfit() for IT trains!");
    }
    return calculateRealLoad();
}

Ref<TrainLoad> TrainModel::calculateRealLoad() const {
    return make<TrainLoad>(_trainLoad);
}

// On a station

int TrainModel::sortRailId() const {
    if (!_locoDef) {
        return 0;
    }
    // Rail id 2 counts as 3, which gives 30 for MAGLEV, 300 for HYPERLOOP and 3 for other types.
    // Without the + 1, rail id 0 would give 0 for all of them.
    const int railNumber = _railId + 1;
    if (railType() == RailType::MAGLEV) {
        return railNumber * 10;
    }
    return railType() == RailType::HYPERLOOP ? railNumber * 100 : railNumber;
}

// Answers for the train as a whole: wagons are not told apart, so the index plays no part.
bool TrainModel::isWagonFull(int /*index*/) const {
    if (_trainType == TrainType::IT || _trainType == TrainType::DEPOT || _trainType == TrainType::CONSTRUCTION_YARD ||
        _trainType == TrainType::DESTROYED) {
        return false;
    }
    // A cargo train holds its profit from the start, but is seen to pick it up only as it leaves the destination.
    const bool isOutbound = _state == TrainState::LOCAL_TO_DESTINATION || _state == TrainState::LOCAL_IN_DESTINATION;
    if (_trainType == TrainType::LOCAL && _cargoType == CargoType::CARGO && isOutbound) {
        return false;
    }
    return !isEmpty();
}

// Stores nothing: the signal tells listeners to ask again whether the wagons are full.
void TrainModel::computeIsFull() {
    signal(TrainModelSignalData::IS_FULL_CHANGED);
}

void TrainModel::computeIsHighlighted() {
    computeLocoIsHighlighted();
    signal(TrainModelSignalData::IS_HIGHLIGHT_CHANGED);
}

void TrainModel::computeLocoIsHighlighted() {
    // No highlight while the train drives in or out. A train at rest is highlighted as a visitor,
    // when it stands at home empty, or when it is at its destination. LOCAL_CANCELLED has no
    // branch and keeps the false that clearLoad gave it in cancelTrain.
    if (_subState != TrainSubState::IDLE) {
        _locoIsHighlighted = false;
    } else if (_trainType != TrainType::LOCAL) {
        _locoIsHighlighted = isVisitor();
    } else if (_state == TrainState::LOCAL_AT_STATION) {
        _locoIsHighlighted = isEmpty();
    } else if (_state == TrainState::LOCAL_IN_DESTINATION) {
        _locoIsHighlighted = true;
    } else if (_state == TrainState::LOCAL_TO_DESTINATION || _state == TrainState::LOCAL_TO_STATION) {
        _locoIsHighlighted = false;
    }
}

void TrainModel::updateMovementSettings() {
    const double nominalSpeed = _locoDef->speed();
    _speed = nominalSpeed * 100 / 30;
    _fadeOutDist = 2 * _speed;
    // Scaled with the speed, so trains with the same setting brake equally hard however fast they
    // are. A nominal speed of 60 gives a speed of 200 and a fade-out distance of 400, and turns a
    // brake time of 5 into 3.
    _brakeTime = _locoDef->brakeTime() * nominalSpeed / 100;
    _accelerationTime = _locoDef->accelerationTime() * nominalSpeed / 100;
}

void TrainModel::updateArrivalTime() {
    // From 0 to 1000 at speed 200 with a brake time of 3 takes 5 + 1.5 = 6.5. This is the train's
    // own pace; TrainHelper works out the boosted one.
    _arrivalTime = (_renderData->endPos - _renderData->startPos) / _speed + _brakeTime * 0.5;
}

void TrainModel::updateDepartureTime() {
    _departureTime = (_renderData->endPos - _renderData->startPos) / _speed + _accelerationTime * 0.5;
}

std::string TrainModel::toString() const {
    std::string text = fmt::format("[Train {} type:{} state: {} departure:{} arrival:{} stationId:{} railId:{}", _uid,
                                   shown(_trainType), shown(_state), numberToText(_departure), numberToText(_arrival),
                                   _stationId, _railId);
    if (_trainType == TrainType::LOCAL && _state != TrainState::LOCAL_AT_STATION) {
        text += " arrivalToDestination:" + numberToText(_arrivalToDestination);
    }
    return text + "]";
}

std::string TrainModel::fullInfo() const {
    return fmt::format("{}\nsubState: {} stationId: {}\nisClickedOut:[{}]\ntrainLoad:[{}]", toString(), _subState,
                       _stationId, _isClickedOut, _trainLoad->toString());
}

void TrainModel::destroy() {
    _contractorClones.clear();
    // From here on, methods that read the locomotive, such as railType, slots or dispatchTax, must
    // not be called. sortRailId checks for it and gives 0.
    _locoDef = nullptr;
    _wagonsDef.clear();
    _destinationDef = nullptr;
    _itDestinationDef = nullptr;
}

} // namespace duzeva::game
