/*
 * Holds the trains that the game knows, by uid in `_trains`, and files them a second time by type
 * in the lists that answer many of the lookups. Server data enters through `processTrains`, which
 * asks `accepts` about each train; other methods build trains, change their type or send them on.
 * Whoever changes a type must take the train out under the old one and file it under the new, or
 * the lists no longer match. Once a second the update moves the trains on in time, and changes go
 * out as events on the context.
 */
#include "game/model/train/TrainsModel.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/util/RandomUtil.h"
#include "core/util/ReflectUtil.h"
#include "game/core/LoggerKeys.h"
#include "game/core/ModuleName.h"
#include "game/core/StaticContext.h"
#include "game/core/Timers.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/ITDestinationDefinition.h"
#include "game/model/materials/MaterialUtils.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainParser.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Exception.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

namespace {

// Bounds the list of emptied friends' trains: the 101st uid pushes out the oldest.
constexpr std::size_t CLICK_OUTS_REMEMBERED = 100;
constexpr double MS_PER_SECOND = 1000;

TrainList keepIf(TrainList trains, const auto& isWanted) {
    std::erase_if(trains, [&](const TrainModel* train) { return !isWanted(train); });
    return trains;
}

/// Puts the wanted ones of `from`, in their order, into `trains` in place of what it held.
void fillIf(TrainList& trains, const TrainList& from, const auto& isWanted) {
    // `from` must be another list than `trains`, since this would empty it before the walk.
    trains.clear();
    for (const Ref<TrainModel>& train : from) {
        if (isWanted(train.get())) {
            trains.push_back(train);
        }
    }
}

void fillInState(TrainList& trains, const TrainList& from, const char* state) {
    fillIf(trains, from, [&](const TrainModel* train) { return train->state() == state; });
}

TrainList inState(TrainList trains, const char* state) {
    return keepIf(std::move(trains), [&](const TrainModel* train) { return train->state() == state; });
}

void appendOnce(std::vector<std::string>& ids, const std::string& id) {
    if (std::ranges::find(ids, id) == ids.end()) {
        ids.push_back(id);
    }
}

std::string shown(const std::string& text) {
    return text.empty() ? "null" : text;
}

// The types whose trains fill slots. Each of them has a list, so `listOf` does not give null after
// this check.
bool takesSlots(const std::string& trainType) {
    return trainType == TrainType::LOCAL || trainType == TrainType::DEPOT || trainType == TrainType::IT;
}

// For these types the model listens to the train's signal and passes on changes of its sub-state.
// Depot trains and the contractors' copies are left out.
bool announcesSubState(const std::string& trainType) {
    return trainType == TrainType::LOCAL || trainType == TrainType::IT || trainType == TrainType::NPC ||
           trainType == TrainType::PROMO || trainType == TrainType::FRIEND_IT || trainType == TrainType::FRIEND_NPC;
}

/// Whether the player, on going to the station that the train stands on, would find it there to be tapped.
bool isWorthAVisit(const TrainModel& train, double now) {
    if (train.stationId().empty()) {
        return false;
    }
    if (train.trainType() == TrainType::LOCAL) {
        return train.state() == TrainState::LOCAL_IN_DESTINATION && !train.willLeaveDestinationImmediately(now);
    }
    if (train.trainType() != TrainType::CONTRACTOR_IT || train.state() != TrainState::NPC_FULL) {
        return false;
    }
    const auto& contractor = train.contractorDef();
    // A seasonal contractor counts up to and including its end time; one that is not seasonal
    // counts without a look at the time.
    return !contractor->isSeasonal() || contractor->endTime() >= now;
}

/// A train that is still driving out of the station does not count yet.
bool isOnLocalTrip(const TrainModel& train) {
    if (train.trainType() != TrainType::LOCAL) {
        return false;
    }
    if (train.state() == TrainState::LOCAL_TO_DESTINATION) {
        return train.subState() == TrainSubState::IDLE;
    }
    return train.state() == TrainState::LOCAL_IN_DESTINATION || train.state() == TrainState::LOCAL_TO_STATION;
}

} // namespace

std::string GetITBatch::module() const {
    return ModuleName::TRAIN;
}

void TrainsModel::describe(ClassBuilder<TrainsModel>& c) {
    c.inject(&TrainsModel::context)
        .inject(&TrainsModel::timeService)
        .inject(&TrainsModel::playerModel)
        .inject(&TrainsModel::connection)
        .preDestroy(&TrainsModel::destroy);
}

// Start, intake and end

void TrainsModel::initialize(const Value& initializeData, const TrainList& promoTrains) {
    _lastLocalTrainDispatched = now();
    // The order counts: the player's own trains go in first, because `processContractorClones`
    // looks for the source of each copy among them.
    processSection(initializeData, ObjectType::TRAIN);
    processSection(initializeData, "train_it_contractors");
    processContractorClones();
    updateTrainsItFriend(ReflectUtil::getObjectField(initializeData, "train_it_friends"));
    processSection(initializeData, ModuleName::TRAIN_NPC);
    processTrains(promoTrains);
    // Set only after the load, so that `processTrains` does not announce the trains of it one by
    // one.
    _initialized = true;
    Timers::instance()->addEverySecond(bound(this, &TrainsModel::onTimerCheckTrains), false);
}

void TrainsModel::destroy() {
    _initialized = false;
    Timers::instance()->removeEverySecond(bound(this, &TrainsModel::onTimerCheckTrains));
    for (const auto& [uid, train] : _trains) {
        train->onSignal.remove(bound(this, &TrainsModel::onTrainModelSignal));
        train->destroy();
    }
    _trains.clear();
}

void TrainsModel::processSection(const Value& data, std::string_view name) {
    const Value section = ReflectUtil::getObjectField(data, name);
    processTrains(TrainParser::parseInitialDataTrains(section, StaticContext::getDefinitions()));
}

void TrainsModel::processTrains(const TrainList& trains) {
    for (const auto& train : trains) {
        if (!accepts(train)) {
            continue;
        }
        // A record whose uid is known does not replace the train that is held: that one stays with
        // its present state, and the event still goes out.
        if (!_trains.contains(train->uid())) {
            add(train);
        }
        if (_initialized) {
            dispatch(TrainsModelEvent::TRAIN_TYPE_CHANGED, train->uid());
        }
    }
}

bool TrainsModel::accepts(const TrainModel* train) const {
    const std::string& type = train->trainType();
    if (type == TrainType::FRIEND_IT) {
        // The player has emptied these, so a later batch that still lists one must not bring it
        // back.
        const bool wasClickedOut = std::ranges::count(_friendItClickOutBatch, train->uid()) > 0;
        return !wasClickedOut && !_trains.contains(train->uid()) && !train->isEmpty();
    }
    if (type == TrainType::CONTRACTOR_IT) {
        // The arrival is in milliseconds and the wait in seconds: with an arrival at 1,000,000 and
        // a wait of 60, the train counts as gone after 1,060,000.
        const bool hasLeft = now() > train->arrival() + train->contractorDef()->itWaitDuration() * 1000.0;
        return !hasLeft && !train->isEmpty();
    }
    if (type == TrainType::NPC) {
        return !_npcTrains.hasTrain(train);
    }
    // A promo train goes in once; the types not named here pass even when the uid is known, which
    // `processTrains` deals with.
    return type != TrainType::PROMO || !_trains.contains(train->uid());
}

void TrainsModel::processContractorClones() {
    for (const auto& clone : _contractorItTrains) {
        // A copy has the server id of the train it was made from, which is what pairs them. One
        // without a source stays in the model and is only logged.
        const auto source = std::ranges::find(_itTrains, clone->serverId(), &TrainModel::serverId);
        if (source != _itTrains.end()) {
            (*source)->addContractorClone(clone);
        } else {
            core::Logger::getLogger(classOf<TrainsModel>(), LoggerKeys::TRAINS_LOG)
                ->warn("processContractorClones() - Cannot pair contractor_it {0} with it!", {clone->uid()});
        }
    }
}

void TrainsModel::updateTrainsItFriend(const Value& data) {
    // Without data the count, its label and the trains stay as they were.
    if (data.isNull()) {
        return;
    }
    _trainItFriendsCount = ReflectUtil::getIntField(data, "count");
    _trainItFriendsCountLabel = ReflectUtil::getTextField(data, "count_label");
    // The trains are filed before the event, so its listeners find them. Trains that the new data
    // leaves out are not removed here.
    processSection(data, "trains");
    dispatch(TrainsModelEvent::FRIEND_ITS_UPDATED);
}

void TrainsModel::setHasSeenItOverview(bool value) {
    // Stores the value and compares it with the former one in one step, so setting the same value
    // again raises no event.
    if (std::exchange(_hasSeenItOverview, value) != value) {
        dispatch(TrainsModelEvent::IT_TRAIN_OVERVIEW_SEEN);
    }
}

// Filing

void TrainsModel::add(TrainModel* train) {
    _trains.set(train->uid(), train);
    addTrainToHelpStructures(train);
}

// `trainType` is the type that the train is filed under, which may differ from the one it has:
// `disassembleTrain` has marked it destroyed by now. `_trains` may hold the last reference, so a
// caller that goes on using the train needs its own.
void TrainsModel::remove(TrainModel* train, const std::string& trainType) {
    removeTrainFromHelpStructures(train, trainType);
    _trains.remove(train->uid());
}

void TrainsModel::addTrainToHelpStructures(TrainModel* train, std::optional<std::size_t> place) {
    const std::string& type = train->trainType();
    if (const auto list = listOf(type)) {
        TrainList& trains = this->*list;
        // Without a place the train goes to the end, and a place beyond the end is cut back to it:
        // place 5 in a list of 3 becomes 3.
        const std::size_t at = std::min(place.value_or(trains.size()), trains.size());
        trains.emplace(trains.begin() + static_cast<std::ptrdiff_t>(at), train);
    } else if (type == TrainType::NPC) {
        _npcTrains.addTrain(train);
    }
    if (announcesSubState(type)) {
        train->onSignal.add(bound(this, &TrainsModel::onTrainModelSignal));
    }
}

void TrainsModel::removeTrainFromHelpStructures(TrainModel* train, const std::string& trainType) {
    if (const auto list = listOf(trainType)) {
        std::erase(this->*list, train);
    } else if (trainType == TrainType::NPC) {
        _npcTrains.removeTrain(train);
    }
    // Taken off whatever the type, even one that was not listened to, so a train that moves from a
    // slot to the depot stops reporting.
    train->onSignal.remove(bound(this, &TrainsModel::onTrainModelSignal));
}

TrainsModel::ListMember TrainsModel::listOf(const std::string& trainType) {
    // Pointers to members let one table serve const and other callers. `NPC` is missing because
    // those trains live in a structure of their own, and a type without an entry gives null.
    static constexpr std::pair<const char*, ListMember> LISTS[] = {
        {TrainType::LOCAL, &TrainsModel::_localTrains},
        {TrainType::DEPOT, &TrainsModel::_depotTrains},
        {TrainType::IT, &TrainsModel::_itTrains},
        {TrainType::FRIEND_IT, &TrainsModel::_friendITTrains},
        {TrainType::CONTRACTOR_IT, &TrainsModel::_contractorItTrains},
        {TrainType::PROMO, &TrainsModel::_promoTrains},
    };
    for (const auto& [type, list] : LISTS) {
        if (trainType == type) {
            return list;
        }
    }
    return nullptr;
}

// The update

void TrainsModel::onTimerCheckTrains(double /*elapsedMs*/) {
    updateTrainStates();
}

// Moves the trains on to the current time in one pass, and on the way gathers the stations worth a
// visit and the local train that arrives first. State changes are announced during the pass, so
// listeners may add or remove trains while it runs; the gathered results are stored after it.
void TrainsModel::updateTrainStates() {
    checkForExpiredFriendITs();

    // This runs every second and mostly finds nothing changed but the time, so it works in storage that it keeps.
    const double currentTime = now();
    auto stations = _stationWalks.empty();
    std::vector<const std::string*>& stationsToVisit = stations.items();
    Ref<TrainModel> closest;
    bool listenersHaveRun = false;
    // The walk goes over a copy: a listener that adds or removes a train would otherwise change
    // `_trains` under the loop. The references in it also keep alive the trains whose station ids
    // are pointed to.
    const auto trains = _trainWalks.filled([&](TrainList& items) {
        for (const auto& [uid, train] : _trains) {
            items.push_back(train);
        }
    });
    for (const auto& train : trains) {
        // Once a state event has gone out, a train further on in the copy may have left the model,
        // and is then skipped.
        if (listenersHaveRun && !_trains.contains(train->uid())) {
            continue;
        }
        // Copied, since `updateModel` may change the state that it is compared with; `assign` can
        // reuse the string's storage.
        _stateBefore.assign(train->state());
        train->updateModel(currentTime);
        if (isWorthAVisit(*train, currentTime) &&
            std::ranges::none_of(stationsToVisit, [&](const std::string* id) { return *id == train->stationId(); })) {
            // Each station is listed once, in the order of the first train found there.
            stationsToVisit.push_back(&train->stationId());
        }
        if (isOnLocalTrip(*train) && (!closest || train->arrival() < closest->arrival())) {
            closest = train;
        }
        if (train->state() != _stateBefore) {
            dispatch(TrainsModelEvent::TRAIN_STATE_CHANGED, train->uid(), train->state(), _stateBefore);
            listenersHaveRun = true;
        }
    }
    if (!std::ranges::equal(_trainsInDestinations, stationsToVisit,
                            [](const std::string& id, const std::string* found) { return id == *found; })) {
        _trainsInDestinations.clear();
        for (const std::string* id : stationsToVisit) {
            _trainsInDestinations.push_back(*id);
        }
    }
    _closestTrain = closest;
    // Also the tick of the closest train's countdown.
    dispatchKept(_inDestinationEvent);
    recalculateSemaphoreModel();
}

void TrainsModel::checkForExpiredFriendITs() {
    const auto isExpired = [currentTime = now()](const TrainModel* train) {
        // An expired train that still holds a rail is kept; it goes in a later pass, once it has
        // none.
        return train->isExpiredFriendIt(currentTime) && train->railId() == TrainModel::NO_RAIL;
    };
    if (std::ranges::none_of(_friendITTrains, isExpired)) {
        return;
    }
    // A list of its own, because `remove` takes the trains out of `_friendITTrains` during the
    // loop.
    const TrainList expired = keepIf(_friendITTrains, isExpired);
    for (const auto& train : expired) {
        remove(train, TrainType::FRIEND_IT);
    }
    // Reached only when a train has just been removed, so an empty list asks for a new batch once
    // and not every second.
    if (_friendITTrains.empty()) {
        connection->addTask(make<GetITBatch>());
    }
}

void TrainsModel::recalculateSemaphoreModel() {
    if (!_initialized) {
        return;
    }
    for (const auto& [uid, train] : _trains) {
        _semaphoreTrains.push_back(train);
    }
    _semaphoreModel->compute(_semaphoreTrains);
    // The list is kept for its storage but emptied each time, so it does not hold on to trains
    // that have been removed.
    _semaphoreTrains.clear();
}

void TrainsModel::onTrainModelSignal(const TrainModelSignalData& data) {
    if (data.type == TrainModelSignalData::SUBSTATE_CHANGED) {
        dispatchSubStateChange(data.trainModel->uid());
    }
}

// Lookups

Ref<TrainModel> TrainsModel::requireTrain(const std::string& trainId) const {
    const auto train = getTrain(trainId);
    if (!train) {
        throw Exception("No train with this id! trainId: " + shown(trainId));
    }
    return train;
}

Ref<TrainModel> TrainsModel::getTrainWithType(const std::string& trainId, const std::string& trainType) const {
    const auto train = requireTrain(trainId);
    if (train->trainType() != trainType) {
        throw Exception(fmt::format("Wrong train type! trainType should be: {}! trainId: {}, trainType: {}", trainType,
                                    trainId, shown(train->trainType())));
    }
    return train;
}

bool TrainsModel::hasTrainWithServerId(const std::string& serverId) const {
    return std::ranges::any_of(_trains.values(), [&](const TrainModel* train) {
        // Other types do not count: a contractor's copy, for one, shares the server id of its
        // source.
        return takesSlots(train->trainType()) && train->serverId() == serverId;
    });
}

Ref<TrainModel> TrainsModel::getLocalTrainByServerId(const std::string& serverId) const {
    const auto found = std::ranges::find(_localTrains, serverId, &TrainModel::serverId);
    return found == _localTrains.end() ? nullptr : *found;
}

Ref<TrainModel> TrainsModel::getClosestContractorITTrain(const std::string& contractorId) const {
    const TrainList trains =
        keepIf(_contractorItTrains, [&](const TrainModel* train) { return train->contractorId() == contractorId; });
    return trains.empty() ? nullptr : *std::ranges::min_element(trains, {}, &TrainModel::arrival);
}

Ref<TrainModel> TrainsModel::getRandomIdleNPC(const std::string& railType) const {
    const TrainList candidates = keepIf(_npcTrains.getTrainsInState(TrainState::NPC_IDLE),
                                        [&](const TrainModel* train) { return train->railType() == railType; });
    if (candidates.empty()) {
        return nullptr;
    }
    return candidates[core::RandomUtil::getRandomInt(0, static_cast<int>(candidates.size()))];
}

int TrainsModel::numTrains(const std::string& trainType) const {
    if (trainType == TrainType::NPC) {
        return static_cast<int>(_npcTrains.getTrains().size());
    }
    if (!takesSlots(trainType)) {
        throw Exception("numTrains: invalid trainType: " + shown(trainType));
    }
    return static_cast<int>((this->*listOf(trainType)).size());
}

int TrainsModel::numSlotsOccupied(const std::string& trainType) const {
    if (!takesSlots(trainType)) {
        throw Exception("numSlotsOccupied: invalid trainType: " + shown(trainType));
    }
    int slots = 0;
    // A train can take more than one slot: trains of 1, 2 and 1 slots count as 4 here, and as 3 in
    // `numTrains`.
    for (const auto& train : this->*listOf(trainType)) {
        slots += train->slots();
    }
    return slots;
}

TrainList TrainsModel::getTrainsByType(const std::string& trainType) const {
    const auto list = listOf(trainType);
    // The contractors' copies are held back although they have a list. They and the types without
    // one, `NPC` among them, give an empty result.
    return list && trainType != TrainType::CONTRACTOR_IT ? this->*list : TrainList();
}

// This and the `get` methods below return a list of their own, while the `fill` methods beside
// them write into the caller's, which a caller that asks often can use again.
TrainList TrainsModel::getTrainsOnStation(const std::string& trainType) const {
    TrainList trains;
    fillTrainsOnStation(trainType, trains);
    return trains;
}

void TrainsModel::fillTrainsOnStation(const std::string& trainType, TrainList& trains) const {
    if (trainType == TrainType::LOCAL) {
        fillInState(trains, _localTrains, TrainState::LOCAL_AT_STATION);
    } else if (trainType == TrainType::IT) {
        // `IT` asks here for the friends' trains with a load, not for the player's own.
        // `FRIEND_IT` narrows that to those which have come to rest on a rail.
        fillInState(trains, _friendITTrains, TrainState::NPC_FULL);
    } else if (trainType == TrainType::FRIEND_IT) {
        fillIf(trains, _friendITTrains, [](const TrainModel* train) {
            return train->state() == TrainState::NPC_FULL && train->subState() == TrainSubState::IDLE &&
                   train->railId() != TrainModel::NO_RAIL;
        });
    } else {
        trains.clear();
    }
}

TrainList TrainsModel::getTrainsInDestination(const std::string& destinationId) const {
    TrainList trains;
    fillTrainsInDestination(destinationId, trains);
    return trains;
}

TrainList TrainsModel::getTrainsOnFriendsStation(const std::string& friendId) const {
    TrainList trains;
    fillTrainsOnFriendsStation(friendId, trains);
    return trains;
}

TrainList TrainsModel::getTrainsOnContractorStation(const std::string& contractorId) const {
    TrainList trains;
    fillTrainsOnContractorStation(contractorId, trains);
    return trains;
}

void TrainsModel::fillTrainsInDestination(const std::string& destinationId, TrainList& trains) const {
    fillIf(trains, _localTrains, [&](const TrainModel* train) {
        return train->state() == TrainState::LOCAL_IN_DESTINATION && train->destinationDef() &&
               train->destinationDef()->id() == destinationId;
    });
}

void TrainsModel::fillTrainsOnFriendsStation(const std::string& friendId, TrainList& trains) const {
    trains.clear();
    // `FRIEND_NPC` has no list of its own, so the walk takes in every train.
    for (const auto& [uid, train] : _trains) {
        if (train->trainType() == TrainType::FRIEND_NPC && train->friendId() == friendId) {
            trains.push_back(train);
        }
    }
}

void TrainsModel::fillTrainsOnContractorStation(const std::string& contractorId, TrainList& trains) const {
    fillIf(trains, _contractorItTrains, [&](const TrainModel* train) {
        return train->state() == TrainState::NPC_FULL && train->contractorId() == contractorId;
    });
}

TrainList TrainsModel::getNPCTrainsOnStation() const {
    TrainList trains;
    fillNPCTrainsOnStation(trains);
    return trains;
}

void TrainsModel::fillNPCTrainsOnStation(TrainList& trains) const {
    fillInState(trains, _npcTrains.getTrains(), TrainState::NPC_FULL);
}

int TrainsModel::getNPCTrainsOnStationCount() const {
    return _npcTrains.getTrainsInStateCount(TrainState::NPC_FULL);
}

TrainList TrainsModel::getPromoTrainsAtStation() const {
    TrainList trains;
    fillPromoTrainsAtStation(trains);
    return trains;
}

void TrainsModel::fillPromoTrainsAtStation(TrainList& trains) const {
    fillInState(trains, _promoTrains, TrainState::PROMO_ON_THE_ROAD);
}

std::vector<std::string> TrainsModel::getAllDestinationsWithTrains() const {
    std::vector<std::string> ids;
    for (const auto& train : inState(_localTrains, TrainState::LOCAL_IN_DESTINATION)) {
        if (train->destinationDef()) {
            appendOnce(ids, train->destinationDef()->id());
        }
    }
    return ids;
}

Ref<MaterialsAndXpLoad> TrainsModel::getLocalTrainsProfit(const TrainList& trains) const {
    std::vector<Ref<MaterialsAndXpLoad>> loads;
    for (const auto& train : trains) {
        // The tax is a cost, so it enters with a minus: a tax of 50 counts as -50 of its material.
        loads.push_back(MaterialsAndXpLoad::createWithOneMaterial(train->chargeMaterialId(), -train->dispatchTax(),
                                                                  train->dispatchXp()));
    }
    return MaterialUtils::sumMaterialAndXpLoad(loads);
}

// Changes of type

std::string TrainsModel::assembleNewTrain(const std::string& trainType, const ITrain* trainDescriptor) {
    std::string serverId;
    do {
        serverId = std::to_string(core::RandomUtil::getRandomId());
    } while (hasTrainWithServerId(serverId));

    const auto train = TrainModel::createTrain(serverId, trainType, trainDescriptor);
    if (_trains.contains(train->uid())) {
        throw Exception("Train id:" + train->uid() + " already exists.");
    }
    // The rails go to the trains at the station by their arrival. A new train arrives now, as one sent to the station
    // from the depot does: after the trains that already wait there, not before them all.
    if (trainType == TrainType::LOCAL) {
        // Rounded up to a whole second, the unit in which the model's own `sendTrainToSlot` gets
        // its time: 12,345 ms becomes 13,000.
        train->sendTrainToSlot(trainType, std::ceil(now() / MS_PER_SECOND) * MS_PER_SECOND);
    }
    add(train);
    dispatch(TrainsModelEvent::TRAIN_TYPE_CHANGED, train->uid());
    return train->uid();
}

void TrainsModel::editTrain(const std::string& trainId, const std::string& trainType, const ITrain* trainDescriptor) {
    const auto train = requireTrain(trainId);
    // A copy, not a reference: the next call changes the type, and `settleInSlot` needs the old
    // one to find the list.
    const std::string oldType = train->trainType();
    train->editTrain(trainType, trainDescriptor);
    settleInSlot(train, oldType);
}

void TrainsModel::sendTrainToSlot(const std::string& uid, const std::string& trainType, std::uint32_t timeInSeconds) {
    const auto train = requireTrain(uid);
    const std::string oldType = train->trainType();
    // The arrival is kept in milliseconds and the depot time in seconds. Multiplying by a double
    // matters, as a present-day time in milliseconds does not fit 32 bits.
    train->sendTrainToSlot(trainType, timeInSeconds * 1000.0);
    train->setDepotTime(timeInSeconds);
    settleInSlot(train, oldType);
}

void TrainsModel::settleInSlot(TrainModel* train, const std::string& oldType) {
    train->clearResendData();
    // Out under the old type, then in under the new. The train joins the end of its list even when
    // the type has not changed.
    removeTrainFromHelpStructures(train, oldType);
    addTrainToHelpStructures(train);
    dispatch(TrainsModelEvent::TRAIN_TYPE_CHANGED, train->uid());
}

Ref<TrainModel> TrainsModel::disassembleTrain(const std::string& trainId) {
    const auto train = requireTrain(trainId);
    const std::string oldType = train->trainType();
    train->setTrainType(TrainType::DESTROYED);

    // Listeners look the train up by its uid, so it goes only after they have heard.
    dispatch(TrainsModelEvent::TRAIN_TYPE_CHANGED, train->uid());
    remove(train, oldType);
    return train;
}

void TrainsModel::openInConstructionYard(const std::string& trainId) {
    const auto train = requireTrain(trainId);
    const std::string oldType = train->trainType();
    // All this is noted before the type changes and the train leaves its list, as the place can no
    // longer be found afterwards. A type without a list leaves the place empty.
    FormerPlace former{oldType, std::nullopt, train->arrival(), train->depotTime()};
    if (const auto list = listOf(oldType)) {
        const TrainList& trains = this->*list;
        former.place = static_cast<std::size_t>(std::ranges::find(trains, train) - trains.begin());
    }
    train->setTrainType(TrainType::CONSTRUCTION_YARD);
    // The train leaves its list but stays in `_trains`, so it can still be looked up by its id.
    removeTrainFromHelpStructures(train, oldType);
    _formerPlaces[trainId] = std::move(former);
    dispatch(TrainsModelEvent::TRAIN_TYPE_CHANGED, train->uid());
}

void TrainsModel::returnFromConstructionYard(const std::string& trainId) {
    const auto train = requireTrain(trainId);
    const auto kept = _formerPlaces.find(trainId);
    // A record alone is not enough: `editTrain` and `sendTrainToSlot` can take a train out of the
    // yard without erasing it, and the type then shows that it is out of date.
    if (kept == _formerPlaces.end() || train->trainType() != TrainType::CONSTRUCTION_YARD) {
        throw Exception("Train is not in the construction yard! " + trainId);
    }
    const FormerPlace former = kept->second;
    _formerPlaces.erase(kept);
    // The server never heard of the visit, so the train stands where the server has it: sorted by the same times, in
    // the same place of its list.
    train->returnToSlot(former.trainType, former.arrival);
    train->setDepotTime(former.depotTime);
    // If the list has become shorter than that place meanwhile, the train goes to its end.
    addTrainToHelpStructures(train, former.place);
    dispatch(TrainsModelEvent::TRAIN_TYPE_CHANGED, train->uid());
}

// Local trains

void TrainsModel::sendLocalTrainToDestination(const std::string& trainId, DestinationDefinition* destinationDef,
                                              double peopleCount, double mailCount) {
    getTrainWithType(trainId, TrainType::LOCAL)
        ->sendToDestination(destinationDef, now(), playerModel->getLevel(), peopleCount, mailCount);
    _lastLocalTrainDispatched = now();
    dispatch(TrainsModelEvent::TRAIN_STATE_CHANGED, trainId, TrainState::LOCAL_TO_DESTINATION,
             TrainState::LOCAL_AT_STATION);
}

bool TrainsModel::speedUpTrain(const std::string& trainId) {
    const auto train = requireTrain(trainId);
    const std::string oldState = train->state();
    train->speedUp(now(), playerModel->getLevel());
    // Both states are copies, because the update below may move the train on again before they are
    // announced.
    const std::string newState = train->state();
    if (newState == oldState) {
        return false;
    }
    // Brings the closest train and the stations up to date before listeners hear of this change.
    updateTrainStates();
    dispatch(TrainsModelEvent::TRAIN_STATE_CHANGED, trainId, newState, oldState);
    return true;
}

void TrainsModel::clickOutLocalTrainAtStation(const std::string& trainId) {
    // Unlike the click at the destination, this raises no state event of its own.
    getTrainWithType(trainId, TrainType::LOCAL)->clickOut(now());
}

void TrainsModel::clickOutLocalTrainAtDestination(const std::string& trainId) {
    getTrainWithType(trainId, TrainType::LOCAL)->clickOut(now());
    dispatch(TrainsModelEvent::TRAIN_STATE_CHANGED, trainId, TrainState::LOCAL_TO_STATION,
             TrainState::LOCAL_IN_DESTINATION);
}

void TrainsModel::cancelLocalTrain(const std::string& trainUId) {
    getTrainWithType(trainUId, TrainType::LOCAL)->cancelTrain(now());
    updateTrainStates();
    dispatch(TrainsModelEvent::TRAIN_STATE_CHANGED, trainUId, TrainState::LOCAL_CANCELLED,
             TrainState::LOCAL_TO_DESTINATION);
}

void TrainsModel::clickOutTrain(const std::string& uid) {
    const auto train = requireTrain(uid);
    const std::string oldState = train->state();
    train->clickOut(now());
    // The click may leave the state as it was, and then no event goes out.
    if (train->state() != oldState) {
        dispatch(TrainsModelEvent::TRAIN_STATE_CHANGED, uid, train->state(), oldState);
    }
}

// International trains

void TrainsModel::sendITTrain(const std::string& trainId, const std::vector<std::string>& contractorIds,
                              const std::vector<std::string>& friendIds, ITDestinationDefinition* itDestinationDef,
                              MaterialsAndXpLoad* trainLoad, TrainLoad* oneTrainLoad) {
    const auto train = requireTrain(trainId);
    const auto definitions = StaticContext::getDefinitions();
    // The trip lasts as long as its longest part. With friends at 3600 and contractors at 7200 and
    // 1800 it takes 7200; without friends the contractors alone decide.
    int tripTime = friendIds.empty() ? 0 : Ref(itDestinationDef)->fullTripTime();
    for (const std::string& contractorId : contractorIds) {
        tripTime = std::max(tripTime, definitions->get<ContractorDefinition>(contractorId)->itTotalDuration());
    }

    train->sendToITDestination(itDestinationDef, tripTime, now(), contractorIds, friendIds, trainLoad);
    // The ids are read back from the train, so it must have been sent before its copies are made.
    // Each copy is filed as a train of its own and also known to its source, which `cancelITTrain`
    // relies on.
    for (const std::string& contractorId : train->contractorIds()) {
        const auto clone = TrainModel::createContractorTrain(train, contractorId, oneTrainLoad, definitions);
        train->addContractorClone(clone);
        add(clone);
    }
    dispatch(TrainsModelEvent::TRAIN_STATE_CHANGED, trainId);
}

void TrainsModel::cancelITTrain(const std::string& trainUid) {
    const auto train = getTrainWithType(trainUid, TrainType::IT);

    // When it is too late, `cancelTrain` throws and the copies travel on.
    if (train->state() == TrainState::IT_ON_THE_ROAD_CANCELLABLE) {
        for (const auto& clone : train->getContractorClones()) {
            remove(clone, TrainType::CONTRACTOR_IT);
        }
    }
    train->cancelTrain(now());
    dispatch(TrainsModelEvent::TRAIN_STATE_CHANGED, trainUid, TrainState::IT_IDLE,
             TrainState::IT_ON_THE_ROAD_CANCELLABLE);
}

// Visitors

void TrainsModel::sendNPCTrainToStation(const std::string& trainId) {
    requireTrain(trainId)->sendNPCToStation(now());
    dispatch(TrainsModelEvent::TRAIN_STATE_CHANGED, trainId);
}

void TrainsModel::clickOutNPCTrain(const std::string& trainId) {
    const auto train = clickOutVisitor(trainId);
    if (train->trainType() != TrainType::FRIEND_IT) {
        return;
    }
    _friendItClickOutBatch.push_back(train->uid());
    if (_friendItClickOutBatch.size() > CLICK_OUTS_REMEMBERED) {
        _friendItClickOutBatch.pop_front();
    }
}

void TrainsModel::clickOutFriendNPCTrain(const std::string& trainId) {
    clickOutVisitor(trainId);
}

Ref<TrainModel> TrainsModel::clickOutVisitor(const std::string& trainId) {
    const auto train = requireTrain(trainId);
    train->clickOut(now());
    // Announced before the removal, so that listeners can still find the train by its uid.
    dispatch(TrainsModelEvent::TRAIN_STATE_CHANGED, train->uid());
    remove(train, train->trainType());
    return train;
}

void TrainsModel::clickOutAllFriendNPCTrains(const std::string& friendId) {
    const TrainList trains = getTrainsOnFriendsStation(friendId);
    for (const auto& train : trains) {
        train->clickOut(now());
        // There is no list to leave; this takes the model's listener off the train.
        removeTrainFromHelpStructures(train, TrainType::FRIEND_NPC);
        dispatch(TrainsModelEvent::TRAIN_STATE_CHANGED, train->uid());
    }
    // A second loop, so that during the events above this method has not yet taken any of the
    // friend's trains out of `_trains`.
    for (const auto& train : trains) {
        _trains.remove(train->uid());
    }
}

void TrainsModel::sendPromoTrainToStation(TrainModel* train) {
    if (train) {
        train->sendPromoToStation(now());
        dispatch(TrainsModelEvent::TRAIN_STATE_CHANGED, train->uid());
    }
}

void TrainsModel::sendPromoTrainAwayFromStation(TrainModel* train) {
    if (train) {
        // The train stays in the model, and no event goes out from here;
        // `removePromoTrainFromStation` also forgets it.
        train->sendPromoTrainAwayFromStation();
    }
}

void TrainsModel::removePromoTrainFromStation(TrainModel* train) {
    if (train) {
        train->sendPromoTrainAwayFromStation();
        remove(train, TrainType::PROMO);
    }
}

double TrainsModel::now() const {
    return timeService->currentServerTime();
}

void TrainsModel::dispatch(const char* type, const std::string& uid, const std::string& newState,
                           const std::string& oldState) {
    context->dispatch(make<TrainsModelEvent>(type, uid, newState, oldState));
}

void TrainsModel::dispatchSubStateChange(const std::string& uid) {
    dispatchKept(_subStateEvent, uid);
}

// Sends one event object again and again, so that frequent changes need no new one. `out` marks it
// as under way; a call that comes in meanwhile must not overwrite the uid that the outer listeners
// are still reading.
void TrainsModel::dispatchKept(KeptEvent& kept, const std::string& uid) {
    // None of the listeners keeps these events, and no command is mapped to them. A change that a listener brings
    // about meanwhile gets an event of its own.
    if (std::exchange(kept.out, true)) {
        context->dispatch(make<TrainsModelEvent>(kept.event->type, uid));
        return;
    }
    kept.event->trainUid = uid;
    // Makes the object ready to be sent again, with no trace of the dispatcher that sent it last.
    const auto finish = [&kept] {
        kept.out = false;
        kept.event->dispatcher = nullptr;
    };
    try {
        context->dispatch(kept.event);
    } catch (...) {
        // Without this, one throwing listener would leave `out` set, and each later change would
        // need a new event.
        finish();
        throw;
    }
    finish();
}

} // namespace duzeva::game
