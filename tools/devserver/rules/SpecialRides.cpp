/*
 * Runs one special train ride per player as a small state machine kept in a section of the
 * player's data. A local send may bring an offer; start then writes the ride, progress adds a
 * result per station, get_rewards works out the pay and stores it on the ride, and finish grants
 * what was stored. Finish and cancel both replace the ride with the time it ended, which holds
 * back the next offer. At login restoreSpecialRide copies a ride under way into the section that
 * the client reads.
 */
#include "devserver/rules/ServerFeatures.h"

#include "devserver/rules/Rewards.h"
#include "devserver/rules/RuleKit.h"
#include "devserver/rules/Upkeep.h"
#include "devserver/rules/World.h"
#include "game/core/MaterialId.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/SpecialTrainRideDefinitions.h"
#include "game/model/materials/MaterialUtils.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/specialride/SpecialTrainRideModel.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainType.h"
#include "game/model/video/VideoRewardType.h"

namespace duzeva::devserver {

namespace {

using game::ModuleName;
using game::SpecialTrainRideModel;

/// The ride that the stand-in keeps for the player: where the client never looks, so that it reads a ride only
/// when the login hands it over as the section "special_train_ride".
constexpr const char* KEPT_SECTION = "special_train_ride_kept";
/// What the client reads at a login: the ride to take up again.
constexpr const char* CLIENT_SECTION = "special_train_ride";
// The one rule after which offerRide makes an offer; after others it returns at once.
constexpr const char* SEND_RULE = "train/send_local_train_to_destination";
/// How long after a ride ends, or is turned down, the next may be offered.
constexpr std::int64_t QUIET_MS = 600'000;
// A journey whose cargoType() equals this pays every material its stations earned. Any other cargo
// type is treated as a passenger journey.
constexpr const char* CARGO = "cargo";

Value kept(const Turn& turn) {
    return sectionOf(turn, KEPT_SECTION);
}

// A ride that has ended leaves only "ended_ms" behind, so a missing flag has to count as not
// started. The type is tested before the value is read.
bool isStarted(const Value& ride) {
    return ride["started"].isBool() && ride["started"].asBool();
}

/// The kept ride that is under way; anything else fails.
Value startedRide(const Turn& turn) {
    const Value ride = kept(turn);
    if (!isStarted(ride)) {
        fail("No special train ride is under way.");
    }
    return ride;
}

/// The player's local train of that server id, or null.
Value localTrain(const Turn& turn, const std::string& trainId) {
    // A train that exists but is of another type counts as missing too, so callers need only the
    // one null test.
    const Value train = turn.sections["train"][trainId];
    return train.isMap() && train["train_type"].toText() == game::TrainType::LOCAL ? train : Value();
}

/// The journey's stations by id.
std::vector<Ref<game::SpecialTrainRideStationDefinition>> stationsOf(const World& world, const std::string& journeyId) {
    std::vector<Ref<game::SpecialTrainRideStationDefinition>> stations;
    for (const auto& station : world.definitions->getAll<game::SpecialTrainRideStationDefinition>()) {
        if (station->journeyId() == journeyId) {
            stations.push_back(station);
        }
    }
    return stations;
}

/// Ends the ride, played or turned down, and starts the wait for the next.
void endRide(const Turn& turn) {
    // The whole section is replaced, so the journey, the station results and any stored reward go
    // together. With "started" gone, a second finish fails in startedRide instead of paying again.
    turn.sections.set(KEPT_SECTION, Value::map({{"ended_ms", turn.timeMs}}));
}

// Begins a ride, or accepts a repeat of the request that began it. The same journey and train
// return early and keep the stations played so far; a different journey or train fails while a
// ride is under way.
void start(const Turn& turn, const World& world) {
    const std::string journeyId = textParam(turn.params, "journey_id");
    const std::string trainId = textParam(turn.params, "train_id");
    findDefinition<game::SpecialTrainRideJourneyDefinition>(world, journeyId);
    if (localTrain(turn, trainId).isNull()) {
        fail("The player has no local train {}.", trainId);
    }
    const Value ride = kept(turn);
    if (isStarted(ride)) {
        if (ride["journey_id"].toText() == journeyId && ride["train_id"].toText() == trainId) {
            return;
        }
        fail("A special train ride is under way already, on train {}.", ride["train_id"].toText());
    }
    // The former "ended_ms" is carried along so that restoreSpecialRide can put it back if the
    // train disappears during the ride.
    turn.sections.set(KEPT_SECTION, Value::map({{"started", true},
                                                {"journey_id", journeyId},
                                                {"train_id", trainId},
                                                {"stations", Value::map()},
                                                {"ended_ms", ride["ended_ms"]}}));
}

void progress(const Turn& turn, const World& world) {
    const Value ride = startedRide(turn);
    const std::string stationId = textParam(turn.params, "station_id");
    const std::int64_t percentage = intParam(turn.params, "percentage");
    const auto station = findDefinition<game::SpecialTrainRideStationDefinition>(world, stationId);
    if (station->journeyId() != ride["journey_id"].toText()) {
        fail("Station {} is not on journey {}.", stationId, ride["journey_id"].toText());
    }
    if (percentage < 0 || percentage > 100) {
        fail("A station's result runs from 0 to 100, not {}.", percentage);
    }
    // Nothing is written back to turn.sections: ride shares its contents with the kept section. A
    // second result for the same station replaces the first.
    ride["stations"].set(stationId, percentage);
}

/// Entries of "object_def_id", "object_def_type" and "amount", as the client reads a ride's reward.
Value rewardEntries(const game::MaterialsAndXpLoad& load, bool cargo, double factor) {
    const Value entries = Value::list();
    for (const std::string& materialId : load.getMaterialIds()) {
        const double amount = load.getMaterialAmount(materialId);
        // A passenger journey pays its gold alone.
        if (amount <= 0 || (!cargo && materialId != game::MaterialId::GOLD)) {
            continue;
        }
        // The factor is applied before rounding, so the doubled list is not always twice the
        // normal one: 12.3 gives 12 with factor 1, but 24.6, and so 25, with factor 2.
        entries.push(Reward{game::ObjectType::MATERIAL, materialId, std::llround(amount * factor)}.toValue());
    }
    // Experience is paid on passenger journeys as well, unlike materials other than gold.
    if (load.xp() > 0) {
        entries.push(Reward{"xp", "", std::llround(load.xp() * factor)}.toValue());
    }
    return entries;
}

/// What the played stations earned, as the client's ride works it out for its copy of the train.
Value rideReward(const Turn& turn, const World& world, const Value& ride) {
    const auto journey = findDefinition<game::SpecialTrainRideJourneyDefinition>(world, ride["journey_id"].toText());
    const Value record = localTrain(turn, ride["train_id"].toText());
    // The train was checked at the start, but the player's trains may have changed since then.
    if (record.isNull()) {
        fail("The ride's train {} is no longer one of the player's local trains.", ride["train_id"].toText());
    }
    const auto train =
        SpecialTrainRideModel::cloneTrainForTrainRide(game::TrainModel::parseFromJSON(record, world.definitions.get()));
    const bool cargo = journey->cargoType() == CARGO;
    const game::TrainProfitCalculator::Fares fares{gameSetting(world, game::GameSettingId::PRC_CLICK_PASSENGERS),
                                                   gameSetting(world, game::GameSettingId::PRC_CLICK_MAIL)};
    std::vector<Ref<game::MaterialsAndXpLoad>> loads;
    for (const auto& station : stationsOf(world, journey->id())) {
        const Value percentage = ride["stations"][station->id()];
        const auto destination = world.definitions->get<game::DestinationDefinition>(station->destinationId());
        // The loop runs over the journey's stations, not the recorded results, so one not yet
        // played has no number and is left out. A result of 0 is a number and still goes on to
        // bonusLoadOf.
        if (!percentage.isNumber() || !destination) {
            continue;
        }
        // The share is a fraction: a result of 75 is passed as 0.75.
        loads.push_back(
            SpecialTrainRideModel::bonusLoadOf(train, cargo, destination, percentage.asDouble() / 100, fares));
    }
    const Ref<game::MaterialsAndXpLoad> sum = game::MaterialUtils::sumMaterialAndXpLoad(loads);
    // Both keys are present even when there is nothing to pay, and finish then grants nothing.
    if (!sum) {
        return Value::map({{"normal", Value::list()}, {"video_reward", Value::list()}});
    }
    // Both lists are prepared now because finish is what tells which of them the player takes.
    return Value::map({{"normal", rewardEntries(*sum, cargo, 1)}, {"video_reward", rewardEntries(*sum, cargo, 2)}});
}

void getRewards(const Turn& turn, const World& world) {
    const Value ride = startedRide(turn);
    const Value reward = rideReward(turn, world, ride);
    // Finish pays this stored copy and does not work it out again, so a station result that
    // arrives later counts only if get_rewards runs once more.
    ride.set("reward", reward);
    turn.addResult(ModuleName::SPECIAL_TRAIN_RIDE,
                   Value::map({{"get_rewards", Value::list({Value::map({{"reward", reward}})})}}));
}

void finish(const Turn& turn, const World& world) {
    const Value ride = startedRide(turn);
    // Any other value of the parameter selects the normal list.
    const bool video = turn.params["video_reward"].toText() == game::VideoRewardType::SPECIAL_TRAIN_RIDE_REWARD;
    for (const Value& entry : ride["reward"][video ? "video_reward" : "normal"].items()) {
        grantReward(turn, world, Reward::fromValue(entry));
    }
    endRide(turn);
}

/// After a local send: offers a ride when the player may have one.
void offerRide(const UpkeepTurn& around) {
    if (around.rule != SEND_RULE ||
        playerLevel(around.turn) < SpecialTrainRideModel::UNLOCK_SPECIAL_TRAIN_RIDE_AT_LEVEL) {
        return;
    }
    const Value ride = around.turn.sections[KEPT_SECTION];
    // The wait includes its last millisecond: a ride that ended at 1,000,000 still blocks an offer
    // at 1,600,000, and 1,600,001 is the first time that passes. A player without a recorded end
    // has no wait. The offer itself is not stored, so until it is started or cancelled the next
    // local send can bring it again.
    if (isStarted(ride) ||
        (ride["ended_ms"].isNumber() && around.turn.timeMs - ride["ended_ms"].asInt64() <= QUIET_MS)) {
        return;
    }
    around.turn.addResult(ModuleName::SPECIAL_TRAIN_RIDE, Value::map({{"request", true}}));
}

} // namespace

void addSpecialRideRules(Rules& rules, const std::shared_ptr<const World>& world) {
    addRule(rules, "special_train_ride/start", [world](const Turn& turn) { start(turn, *world); });
    addRule(rules, "special_train_ride/progress", [world](const Turn& turn) { progress(turn, *world); });
    // Cancel does not ask for a started ride, since it also turns down an offer that was never
    // taken up; the wait begins either way.
    addRule(rules, "special_train_ride/cancel", [](const Turn& turn) { endRide(turn); });
    addRule(rules, "special_train_ride/get_rewards", [world](const Turn& turn) { getRewards(turn, *world); });
    addRule(rules, "special_train_ride/finish", [world](const Turn& turn) { finish(turn, *world); });
}

void addSpecialRideUpkeep(Upkeep& upkeep) {
    upkeep.push_back({.afterLevels = [](const UpkeepTurn& around, const Value&) { offerRide(around); }});
}

// Prepares the client's section at login. The old copy is removed first, so that a ride which has
// ended since the last login is not taken up again.
void restoreSpecialRide(const Turn& turn) {
    turn.sections.remove(CLIENT_SECTION);
    const Value ride = turn.sections[KEPT_SECTION];
    if (!isStarted(ride)) {
        return;
    }
    if (localTrain(turn, ride["train_id"].toText()).isNull()) {
        // The ride is dropped without endRide, because that would start a new wait from now. The
        // earlier end time is restored instead.
        turn.sections.set(KEPT_SECTION, Value::map({{"ended_ms", ride["ended_ms"]}}));
        return;
    }
    const Value stations = Value::list();
    // The kept map of results becomes a list for the client: a result of 80 under "a" turns into
    // an entry with "station_id" "a" and "percentage" 80. A stored reward is not handed over.
    for (const auto& [stationId, percentage] : ride["stations"].entries()) {
        stations.push(Value::map({{"station_id", stationId}, {"percentage", percentage}}));
    }
    turn.sections.set(
        CLIENT_SECTION,
        Value::map({{"journey_id", ride["journey_id"]}, {"train_id", ride["train_id"]}, {"stations", stations}}));
}

} // namespace duzeva::devserver
