/*
 * Decides when a special ride is offered and on which train and journey, then carries it through
 * to its reward. A timer and the train state event both lead to `updateSpecialTrainRide`, which
 * withdraws an offer whose train no longer qualifies or, when there is none, picks a train and
 * prepares a copy of it. The permission, `_inProgress` and `_train` together form the state: an
 * offer can be entered only with a train, with permission and while no ride is under way.
 * `initialize` arms both triggers and can restore a ride that the server reports.
 */
#include "game/model/specialride/SpecialTrainRideModel.h"

#include "core/context/IApplicationContext.h"
#include "core/context/IDispatcher.h"
#include "core/time/TimeUtils.h"
#include "core/util/ReflectUtil.h"
#include "game/core/MaterialId.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/SpecialTrainRideDefinitions.h"
#include "game/model/destinations/DestinationsHelper.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/settings/IGameConfigurationService.h"
#include "game/model/specialride/SpecialTrainRideEvents.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/train/TrainCargoType.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainProfitCalculator.h"
#include "game/model/train/TrainState.h"
#include "game/model/train/TrainType.h"
#include "host/Random.h"
#include "runtime/Sort.h"

#include <cmath>

namespace duzeva::game {
namespace {

constexpr const char* CARGO = "cargo";
/// Every wagon is filled to its capacity.
constexpr double FULL_LOAD = 2147483647;

const IDefinitionsDatabase& definitions() {
    return *StaticContext::getDefinitions();
}

} // namespace

bool SpecialTrainRideRewardsCollection::hasReward() const {
    // The plain reward decides even when it is empty: beside a filled reward for the video, an
    // empty plain one still gives false.
    const Ref<MaterialsAndXpLoad>& load = _standardProfit ? _standardProfit : _videoProfit;
    return load && !load->isEmpty();
}

void SpecialTrainRideModel::describe(ClassBuilder<SpecialTrainRideModel>& c) {
    c.path("duzeva.game.model.specialride.SpecialTrainRideModel")
        .inject(&SpecialTrainRideModel::_trainsModel)
        .inject(&SpecialTrainRideModel::_materialModel)
        .inject(&SpecialTrainRideModel::_playerModel)
        .inject(&SpecialTrainRideModel::_timeService)
        .inject(&SpecialTrainRideModel::_gameConfigurationService)
        .inject(&SpecialTrainRideModel::_context)
        .inject(&SpecialTrainRideModel::_dispatcher)
        .preDestroy(&SpecialTrainRideModel::destroy);
}

void SpecialTrainRideModel::initialize(const Value& data) {
    // Clears an earlier timer and listener, so that a repeated call does not leave two of each
    // running.
    destroy();
    _dispatcher->addEventListener(TrainsModelEvent::TRAIN_STATE_CHANGED,
                                  bound(this, &SpecialTrainRideModel::onTrainStateChanged));
    _listening = true;
    _updateTimerId = core::TimeUtils::setInterval(bound(this, &SpecialTrainRideModel::updateSpecialTrainRide),
                                                  UPDATE_SPECIAL_TRAIN_RIDE_INTERVAL);
    // Both triggers are already armed here, so without a ride to restore, offers can still come
    // once they are allowed.
    if (data.isNull()) {
        return;
    }
    const std::string journeyId = core::ReflectUtil::getTextField(data, "journey_id");
    const std::string trainId = core::ReflectUtil::getTextField(data, "train_id");
    SuccessMap successes;
    const Value stations = core::ReflectUtil::getObjectField(data, "stations");
    for (const std::string& name : core::ReflectUtil::getFields(stations)) {
        const Value entry = core::ReflectUtil::getField(stations, name);
        // Keyed by the station's own id, not by the field name. The percentage stays text until
        // `getJourneyStations` converts it.
        successes[core::ReflectUtil::getTextField(entry, "station_id")] =
            core::ReflectUtil::getTextField(entry, "percentage");
    }
    // Must come before the ride is prepared: preparing ends with an update event, and a listener
    // that asks whether the ride can be entered needs the permission in place.
    allowSpecialTrainRide();
    // An unknown journey id gives null here, and a journey is then chosen to suit the train.
    prepareSpecialTrainRide(true, trainId, getJourneyById(journeyId), successes);
}

// Does nothing before `initialize` or on a second call, as -1 stands for no timer and `_listening`
// for a registered listener. The ride itself is left alone.
void SpecialTrainRideModel::destroy() {
    if (_updateTimerId != -1) {
        core::TimeUtils::clearInterval(_updateTimerId);
        _updateTimerId = -1;
    }
    if (_listening && _dispatcher) {
        _dispatcher->removeEventListener(TrainsModelEvent::TRAIN_STATE_CHANGED,
                                         bound(this, &SpecialTrainRideModel::onTrainStateChanged));
    }
    _listening = false;
}

void SpecialTrainRideModel::allowSpecialTrainRide() {
    // Assigns the result either way, so a player below the unlock level also loses a permission
    // given earlier.
    _isSpecialTrainRideAllowed = _playerModel->getLevel() >= UNLOCK_SPECIAL_TRAIN_RIDE_AT_LEVEL;
}

bool SpecialTrainRideModel::canEnterSpecialTrainRide() const {
    return _isSpecialTrainRideAllowed && !_inProgress && _train;
}

void SpecialTrainRideModel::enterSpecialTrainRide() {
    if (!canEnterSpecialTrainRide()) {
        return;
    }
    // Set before the event goes out, so that a listener can neither enter the ride twice nor have
    // the offer withdrawn meanwhile.
    _inProgress = true;
    // `_journeyDef` is set whenever `_train` is, since preparing drops a train without a journey.
    // A resumed ride passes false for the server notice, a new one true.
    _context->dispatch(make<SpecialTrainRideStartEvent>(SpecialTrainRideStartEvent::START, _journeyDef->id(),
                                                        _train->serverId(), !_resume));
}

void SpecialTrainRideModel::startSpecialTrainRide() {
    if (!_train) {
        return;
    }
    _inProgress = true;
    _resourcesReady = false;
    // The permission is used up by the ride, so no new offer follows it until
    // `allowSpecialTrainRide` is called again.
    _isSpecialTrainRideAllowed = false;
    dispatchUpdate();
}

void SpecialTrainRideModel::stopSpecialTrainRide() {
    // `_journeyDef` stays, so `updatePlayerAndMaterials` can still tell a cargo ride from a
    // passenger one after the train is gone.
    _train = nullptr;
    _inProgress = false;
    _isSpecialTrainRideAllowed = false;
    dispatchUpdate();
}

void SpecialTrainRideModel::cancelSpecialTrainRide(bool disallow) {
    // A ride under way is never withdrawn here. This also covers the regular check, which calls
    // this method when the real train stops qualifying, for instance shortly before its arrival.
    if (_inProgress) {
        return;
    }
    // Without `disallow` the permission remains, so a later update may offer another train.
    if (disallow) {
        _isSpecialTrainRideAllowed = false;
        _context->dispatch(make<SpecialTrainRideCancelEvent>(SpecialTrainRideCancelEvent::CANCEL));
    }
    _train = nullptr;
    dispatchUpdate();
}

Ref<TrainLoad> SpecialTrainRideModel::getTrainBonusLoad(double percentage,
                                                        DestinationDefinition* destinationDef) const {
    return bonusLoadOf(_train, _journeyDef && _journeyDef->cargoType() == CARGO, destinationDef, percentage,
                       TrainProfitCalculator::Fares::fromSettings());
}

// Works out what the full train would earn at the destination and scales that by the braking
// result, which serves for both factors. It reads nothing from the model, so the caller hands in
// the train, the kind of ride and the fares.
Ref<TrainLoad> SpecialTrainRideModel::bonusLoadOf(const TrainModel* train, bool cargo,
                                                  const DestinationDefinition* destination, double percentage,
                                                  const TrainProfitCalculator::Fares& fares) {
    const Ref<MaterialsAndXpLoad> full =
        cargo ? TrainProfitCalculator::calculateCargoTrainProfitSummary(train, destination)
              : TrainProfitCalculator::calculatePassengerTrainProfitSummary(train, FULL_LOAD, FULL_LOAD, destination,
                                                                            fares);
    return TrainProfitCalculator::scaleTrainProfit(make<TrainLoad>(full.get()), percentage, percentage);
}

void SpecialTrainRideModel::updatePlayerAndMaterials(MaterialsAndXpLoad* profit) {
    // A cargo ride adds the whole profit to the materials, any other only its gold, so other
    // materials in a passenger profit are not credited. A missing journey counts as a passenger
    // ride. Experience and whistles are added for both kinds.
    if (_journeyDef && _journeyDef->cargoType() == CARGO) {
        _materialModel->addMaterials(ObjectType::PLAYER, profit);
    } else {
        _materialModel->addMaterial(ObjectType::PLAYER, MaterialId::GOLD, profit->getMaterialAmount(MaterialId::GOLD));
    }
    if (profit->xp() != 0) {
        _playerModel->incrementExperience(profit->xp());
    }
    if (profit->whistles() != 0) {
        _playerModel->incrementWhistles(profit->whistles());
    }
}

std::string SpecialTrainRideModel::themeId() const {
    return _journeyDef ? _journeyDef->themeId() : std::string();
}

// The setting is in seconds, while the times it is compared with are in milliseconds: 30 becomes
// 30000. The two methods below convert in the same way.
double SpecialTrainRideModel::getDepartureRestriction() const {
    return _gameConfigurationService->getPropertyNumber(ModuleName::SPECIAL_TRAIN_RIDE,
                                                        "time_restriction_departure_sec") *
           1000;
}

double SpecialTrainRideModel::getArrivalRestriction() const {
    return _gameConfigurationService->getPropertyNumber(ModuleName::SPECIAL_TRAIN_RIDE,
                                                        "time_restriction_arrival_sec") *
           1000;
}

double SpecialTrainRideModel::getLastDispatchRestriction() const {
    return _gameConfigurationService->getPropertyNumber(ModuleName::SPECIAL_TRAIN_RIDE, "last_dispatch_delay_sec") *
           1000;
}

bool SpecialTrainRideModel::isTrainAllowed(const TrainModel* train) const {
    if (!train) {
        return false;
    }
    const std::string& state = train->state();
    if (state != TrainState::LOCAL_TO_DESTINATION && state != TrainState::LOCAL_TO_STATION &&
        state != TrainState::LOCAL_IN_DESTINATION) {
        return false;
    }
    const double now = _timeService->currentServerTime();
    // Both margins are cut off the trip, with the limits excluded. With a departure at 100000, an
    // arrival at 400000 and margins of 30000 and 60000, the train qualifies after 130000 and
    // before 340000. A trip no longer than both margins together never does.
    return now > train->departure() + getDepartureRestriction() && now < train->arrival() - getArrivalRestriction();
}

// Draws one of the allowed trains at random, weighted by the era of its locomotive. Returns null
// when no train qualifies.
Ref<TrainModel> SpecialTrainRideModel::pickTrainForTrainRide() const {
    std::vector<Ref<TrainModel>> allowed;
    for (const Ref<TrainModel>& train : _trainsModel->getTrainsByType(TrainType::LOCAL)) {
        if (isTrainAllowed(train)) {
            allowed.push_back(train);
        }
    }
    if (allowed.empty()) {
        return nullptr;
    }
    const Value eraChance = _gameConfigurationService->getPropertyObject(ModuleName::SPECIAL_TRAIN_RIDE, "era_chance");
    const auto weightOf = [&eraChance](const TrainModel& train) {
        const auto locomotive = train.getLocoDefinition();
        const Value weight = locomotive ? core::ReflectUtil::getField(eraChance, locomotive->eraId()) : Value();
        // A train without a locomotive definition, or of an era without a numeric chance, weighs
        // nothing but stays in the list.
        return weight.isNumber() ? weight.asDouble() : 0.0;
    };
    double sum = 0;
    for (const Ref<TrainModel>& train : allowed) {
        sum += weightOf(*train);
    }
    // The draw picks a point on the line of summed weights. For weights 1 and 3 and a random 0.5
    // the threshold is 2: the first train reaches only 1, the second reaches 4 and is taken. If
    // all weights are zero, so is the threshold, and the first train is taken.
    const double threshold = sum * host::random().next();
    double running = 0;
    for (const Ref<TrainModel>& train : allowed) {
        running += weightOf(*train);
        if (running >= threshold) {
            return train;
        }
    }
    return allowed.front();
}

// Puts a new offer in place of the present one. When the train is not found or no journey suits
// it, `_train` ends up null, which means no offer, and no update is sent.
void SpecialTrainRideModel::prepareSpecialTrainRide(bool resume, const std::string& trainServerId,
                                                    Ref<SpecialTrainRideJourneyDefinition> journeyDef,
                                                    const SuccessMap& stationSuccessMap) {
    _resume = resume;
    _inProgress = false;
    // The ride gets a copy of the train, so the player's own train goes on with its trip
    // independently.
    _train = cloneTrainForTrainRide(_trainsModel->getLocalTrainByServerId(trainServerId));
    if (!_train) {
        return;
    }
    // A restored ride keeps the journey it began with; a new offer passes null and has one drawn
    // for its train.
    _journeyDef = journeyDef ? journeyDef : getJourneyForTrain(_train);
    if (!_journeyDef) {
        _train = nullptr;
        return;
    }
    _stations = getJourneyStations(*_journeyDef, stationSuccessMap);
    dispatchUpdate();
}

void SpecialTrainRideModel::updateSpecialTrainRide() {
    if (_train) {
        // Looks up the player's own train again, because the copy was made with a fixed state and
        // cannot show how the trip has moved on. A train that is no longer found gives null, which
        // also withdraws the offer.
        if (!isTrainAllowed(_trainsModel->getLocalTrainByServerId(_train->serverId()))) {
            cancelSpecialTrainRide(false);
        }
        // No replacement is sought in the same pass; that waits for the next tick or state change.
        return;
    }
    // Offers wait until the player has sent no local train for a while: with the last one sent at
    // 100000 and a delay of 20 seconds, the first chance comes after 120000.
    const double quietSince = _trainsModel->getLastLocalTrainDispatched() + getLastDispatchRestriction();
    if (!_isSpecialTrainRideAllowed || _timeService->currentServerTime() <= quietSince) {
        return;
    }
    if (const Ref<TrainModel> train = pickTrainForTrainRide()) {
        prepareSpecialTrainRide(false, train->serverId(), nullptr, {});
    }
}

void SpecialTrainRideModel::onTrainStateChanged(core::DispatcherEvent* /*event*/) {
    updateSpecialTrainRide();
}

void SpecialTrainRideModel::dispatchUpdate() {
    _context->dispatch(make<SpecialTrainRideUpdateEvent>(SpecialTrainRideUpdateEvent::UPDATE));
}

Ref<TrainModel> SpecialTrainRideModel::cloneTrainForTrainRide(const TrainModel* train) {
    return train ? TrainModel::Clone(train, TrainState::LOCAL_TO_DESTINATION) : nullptr;
}

// Draws one spawnable journey with the locomotive's era and the train's cargo type, each with the
// same chance. Null, when nothing matches, makes the caller drop the offer.
Ref<SpecialTrainRideJourneyDefinition> SpecialTrainRideModel::getJourneyForTrain(const TrainModel* train) {
    const auto locomotive = train->getLocoDefinition();
    if (!locomotive) {
        return nullptr;
    }
    const std::string cargoType = CargoType::getTrainCargoType(train);
    std::vector<Ref<SpecialTrainRideJourneyDefinition>> journeys;
    for (const auto& journey : definitions().getAll<SpecialTrainRideJourneyDefinition>()) {
        if (journey->spawnable() && journey->eraId() == locomotive->eraId() && journey->cargoType() == cargoType) {
            journeys.push_back(journey);
        }
    }
    if (journeys.empty()) {
        return nullptr;
    }
    // With three journeys, a random 0.7 gives 2.1 and so index 2. The limit below keeps the index
    // in range even if the random number were 1.
    const auto index = static_cast<std::size_t>(std::floor(host::random().next() * double(journeys.size())));
    return journeys[std::min(index, journeys.size() - 1)];
}

std::vector<Ref<SpecialTrainRideStationVO>>
SpecialTrainRideModel::getJourneyStations(const SpecialTrainRideJourneyDefinition& journeyDef,
                                          const SuccessMap& stationSuccessMap) {
    std::vector<Ref<SpecialTrainRideStationDefinition>> stations;
    for (const auto& station : definitions().getAll<SpecialTrainRideStationDefinition>()) {
        if (station->journeyId() == journeyDef.id()) {
            stations.push_back(station);
        }
    }
    // The difference of the two orderings tells which comes first, and stations with equal
    // ordering keep the order of the table.
    stableSort(stations, [](const auto& a, const auto& b) { return a->ordering() - b->ordering(); });
    std::vector<Ref<SpecialTrainRideStationVO>> result;
    for (const auto& station : stations) {
        const auto vo = make<SpecialTrainRideStationVO>(
            station->id(), DestinationsHelper::getDestinationById(station->destinationId()),
            getDifficultyLevelById(station->difficultyLevelId()));
        // A station without a saved result keeps `STATION_NOT_FINISHED`, which is how a resumed
        // ride can tell the stations already played from those still ahead.
        if (const auto found = stationSuccessMap.find(station->id()); found != stationSuccessMap.end()) {
            vo->setSuccess(core::ReflectUtil::stringToInt(found->second));
        }
        result.push_back(vo);
    }
    return result;
}

Ref<SpecialTrainRideJourneyDefinition> SpecialTrainRideModel::getJourneyById(const std::string& id) {
    for (const auto& journey : definitions().getAll<SpecialTrainRideJourneyDefinition>()) {
        if (journey->id() == id) {
            return journey;
        }
    }
    return nullptr;
}

// Null for an unknown id, which the station then stores as it is, so readers of its difficulty
// must allow for that.
Ref<SpecialTrainRideDifficultyLevelDefinition> SpecialTrainRideModel::getDifficultyLevelById(const std::string& id) {
    for (const auto& level : definitions().getAll<SpecialTrainRideDifficultyLevelDefinition>()) {
        if (level->id() == id) {
            return level;
        }
    }
    return nullptr;
}

} // namespace duzeva::game
