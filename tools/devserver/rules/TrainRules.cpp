/*
 * Plays the train tasks on the player's record: composing and moving trains, local trips, trips
 * abroad, loot, and visits by friends' trains. The table at the end ties task names to functions,
 * which read the turn's parameters, check them, and change the turn's sections in place. A local
 * trip goes from sendToDestination through collectAtDestination to collectAtStation, or ends early
 * in cancel. A trip abroad starts in sendAbroad and stays open to cancelAbroad until
 * dispatchAbroad moves its state on, while copies of the train wait at the contractors. Slot
 * changes pass through settle, which clears the trip's fields, so callers write their own times
 * after it.
 */
#include "devserver/rules/RuleKit.h"
#include "devserver/rules/RuleSets.h"
#include "devserver/rules/ServerFeatures.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/definitions/CountdownDestinationDefinition.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/ITDestinationDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/MaterialDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/train/ITTrainProfitCalculator.h"
#include "game/model/train/TrainCargoType.h"
#include "game/model/train/TrainDescriptor.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainState.h"
#include "game/model/train/TrainType.h"
#include "runtime/Text.h"

#include <cmath>

namespace duzeva::devserver {

namespace {

using game::TrainState;
using game::TrainType;

// Milliseconds in a second. The turn's clock is in milliseconds, while the train records hold
// seconds.
constexpr double MS = 1000;

Ref<game::LocomotiveDefinition> locomotiveOf(const World& world, const Value& train) {
    return findDefinition<game::LocomotiveDefinition>(world, train["locomotive_def_id"].toText());
}

/// Takes a trip's tax from the player, or gives it back with `factor` 1. It is paid in the material of the
/// locomotive's era level.
void payTax(const Turn& turn, const World& world, const game::LocomotiveDefinition& locomotive, double factor = -1) {
    // The era level decides which material the tax is paid in, so a locomotive without one cannot
    // be charged and the task fails.
    const auto era = locomotive.eraLevelDef();
    if (!era) {
        fail("Locomotive {} has no era level.", locomotive.id());
    }
    // For a tax of 30 the default factor changes the material by -30, and a factor of 1 by +30. A
    // cancelled trip thus gets back the same amount in the same material.
    changeMaterial(turn, world, era->chargeMaterialId(), factor * locomotive.dispatchTax());
}

/// How many times its locomotives' dispatch experience the player earns, by its extensions, as the client reckons it.
double dispatchMultiplier(const Turn& turn, const World& world) {
    // The extensions' value is a percentage on top of the base: 25 gives 1.25, and 0 leaves the
    // experience as it is.
    return 1 + extensionsOf(turn, world)->getIntValue("dispatch_multiplier") / 100.0;
}

// Returns a copy of the ids, which stays valid when compose later replaces the train's own list.
std::vector<std::string> wagonIdsOf(const Value& train) {
    std::vector<std::string> ids;
    for (const Value& id : train["wagon_ids"].items()) {
        ids.push_back(id.toText());
    }
    return ids;
}

/// A cargo train pays all that it carries; a passenger train only its gold, as the client credits them.
bool carriesPeople(const World& world, const Value& train) {
    std::vector<Ref<game::WagonDefinition>> wagons;
    for (const std::string& id : wagonIdsOf(train)) {
        wagons.push_back(findDefinition<game::WagonDefinition>(world, id));
    }
    // The kind of train follows from its locomotive and wagons, not from what it carries at the
    // moment. Contractors' copies and friends' trains have the same two fields, so this works for
    // them as well.
    const auto descriptor = game::TrainDescriptor::initByLocoAndWagons(locomotiveOf(world, train), wagons);
    return game::CargoType::getTrainCargoType(descriptor) == game::CargoType::PEOPLE;
}

Value requireLocalTrain(const Turn& turn) {
    const std::string id = textParam(turn.params, "train_id");
    const Value train = findTrain(turn, id);
    if (train["train_type"] != Value(TrainType::LOCAL)) {
        fail("Train {} is no local train.", id);
    }
    return train;
}

// A field that is missing or no number counts as 0. The loot's experience and the whistle count
// are read through it too.
double seconds(const Value& value) {
    return value.isNumber() ? value.asDouble() : 0;
}

/// The train holds nothing and goes nowhere.
void unload(const Value& train) {
    // Clears the load and the goal of a trip, but not its times or the lists of receivers; a
    // caller that must drop those does so itself.
    train.set("total_load", "");
    train.set("is_clicked_out_at_station", false);
    train.set("is_clicked_out_at_destination", false);
    train.remove("destination_def_id");
}

/// A train in a new slot starts afresh in the state that the slot gives it.
void settle(const Value& train, const std::string& type) {
    train.set("train_type", type);
    if (type == TrainType::LOCAL) {
        train.set("state", TrainState::LOCAL_AT_STATION);
    } else if (type == TrainType::IT) {
        train.set("state", TrainState::IT_IDLE);
    } else if (type == TrainType::DEPOT) {
        train.set("state", TrainState::DEPOT_IN_DEPOT);
    } else {
        // Only these three slots can be filled by a task. The contractors' copies have a type of
        // their own, which sendAbroad writes directly.
        fail("A train cannot go into a slot of the kind \"{}\".", type);
    }
    // Both times are wiped here, so a caller that wants to keep or set an arrival must do it after
    // this call.
    train.set("departure", 0);
    train.set("arrival", 0);
    unload(train);
}

/// Credits a collected load as the client does: a passenger train earns only its gold, and the experience and the
/// whistles are the player's either way.
void credit(const Turn& turn, const World& world, const Value& train, const Value& profit,
            const std::string& owner = PLAYER) {
    if (!profit.isMap()) {
        fail("The task has no \"train_profit\".");
    }
    // Worked out once, before the loop, because it looks up the definitions of the whole train.
    const bool people = carriesPeople(world, train);
    for (const auto& [id, amount] : profit.entries()) {
        if (!amount.isNumber()) {
            fail("The profit's \"{}\" is no number.", id);
        }
        // Experience and whistles go to the player even when another owner is given; the owner
        // matters for materials alone.
        if (id == game::MaterialId::_XP) {
            addXp(turn, world, amount.asDouble());
        } else if (id == "wstl") {
            // For a passenger train, a profit of 50 gold and 10 of another material ends in the
            // next branch with the 50 gold credited and the 10 passed over.
            addWhistles(turn, world, amount.asDouble());
        } else if (!people || id == game::MaterialId::GOLD) {
            changeMaterial(turn, world, id, amount.asDouble(), owner);
        }
    }
}

/// The train's parts go back to the storage, or come out of it with `factor` -1.
void moveParts(const Turn& turn, const std::string& locomotiveId, const std::vector<std::string>& wagonIds,
               int factor) {
    changeStored(turn, game::ObjectType::LOCOMOTIVE, locomotiveId, factor, 0);
    // An id that occurs twice stands for two wagons, and each of them is moved.
    for (const std::string& id : wagonIds) {
        changeStored(turn, game::ObjectType::WAGON, id, factor, 0);
    }
}

/// The parts that a composition task names, checked against the definitions.
struct Composition {
    std::string locomotiveId;
    // One id for each wagon, so duplicates are kept, in the order in which the task names them.
    std::vector<std::string> wagonIds;
};

Composition compositionOf(const World& world, const Value& params) {
    Composition composition{.locomotiveId = textParam(params, "loco_def_id")};
    // Called for its check alone: an unknown locomotive stops the task before any part leaves the
    // storage.
    findDefinition<game::LocomotiveDefinition>(world, composition.locomotiveId);
    // Without a text of wagons the train is a locomotive alone.
    const std::string wagons = params["wagons"].isText() ? params["wagons"].asText() : "";
    for (const std::string& id : text::split(wagons, ",")) {
        // Empty pieces are skipped, so "12,,15" names two wagons and an empty text none.
        if (!id.empty()) {
            findDefinition<game::WagonDefinition>(world, id);
            composition.wagonIds.push_back(id);
        }
    }
    return composition;
}

void compose(const Value& train, const Composition& composition) {
    // Builds a new list instead of changing the old one. The train's slot, state and times are
    // left to settle.
    const Value wagons = Value::list();
    for (const std::string& id : composition.wagonIds) {
        wagons.push(id);
    }
    train.set("locomotive_def_id", composition.locomotiveId);
    train.set("wagon_ids", wagons);
}

/// The entry of a countdown destination that the player has, or null.
Value countdownOf(const Turn& turn, const std::string& countdownId) {
    // The entry handed back is the one in the player's list, so a start time set on it changes the
    // record.
    for (const Value& entry : turn.sections["destination_countdowns"].items()) {
        if (entry["destination_countdown_id"].toText() == countdownId) {
            return entry;
        }
    }
    return {};
}

/// The first train to a countdown destination that is ready opens it for its active time, then it cools down.
void startCountdown(const Turn& turn, const game::DestinationDefinition& destination, double departure) {
    const auto countdown = destination.countdownDestinationDef();
    // A destination without a countdown, one that is switched off, and one that the player has no
    // entry for all end up as null here, and nothing starts.
    const Value entry = countdown && countdown->isActive() ? countdownOf(turn, countdown->id()) : Value();
    if (!entry.isMap()) {
        return;
    }
    const double start = entry["start_time"].isNumber() ? entry["start_time"].asDouble() : 0;
    const double now = std::ceil(departure);
    // A start of 0 means ready. With a start at 1000, 600 seconds of activity and 3600 of cooling
    // down, the cycle ends at 5200: a train at 5000 leaves the start alone, and one at 5200.4
    // counts as 5201 and opens it anew with a start of 5200.
    if (start == 0 || start + countdown->activeTime() + countdown->coolDown() < now) {
        entry.set("start_time", std::floor(departure));
    }
}

void resetCountdown(const Turn& turn) {
    const std::string id = textParam(turn.params, "destination_countdown_id");
    const Value entry = countdownOf(turn, id);
    if (!entry.isMap()) {
        fail("There is no countdown destination {}.", id);
    }
    // Back to 0, which startCountdown takes as ready, so the next train there opens it again.
    entry.set("start_time", 0);
}

void sendToDestination(const Turn& turn, const World& world) {
    const Value train = requireLocalTrain(turn);
    const auto destination =
        findDefinition<game::DestinationDefinition>(world, textParam(turn.params, "destination_id"));
    const auto locomotive = locomotiveOf(world, train);
    const Value load = turn.params["load"];
    // No load at all is allowed and means an empty train. Anything else that is no map fails here,
    // before the record changes.
    if (!load.isNull() && !load.isMap()) {
        fail("The task's \"load\" is no map of amounts.");
    }
    // The task gives milliseconds; from here on the times are in seconds.
    const double departure = static_cast<double>(intParam(turn.params, "departure")) / MS;
    startCountdown(turn, *destination, departure);
    train.set("state", TrainState::LOCAL_TO_DESTINATION);
    train.set("destination_def_id", destination->id());
    train.set("departure", departure);
    train.set("arrival", departure + destination->time());
    // The record keeps the load as text, so the amounts needed below are read from the task's own
    // map.
    train.set("total_load", loadText(load));
    train.set("is_clicked_out_at_station", false);
    train.set("is_clicked_out_at_destination", false);

    // People and post that board are taken from the player's stock on departure. Only a passenger
    // train pays them; the load of a cargo train costs nothing here.
    if (carriesPeople(world, train)) {
        for (const char* boarding : {game::MaterialId::PEOPLE, game::MaterialId::POST}) {
            if (load[boarding].isNumber()) {
                changeMaterial(turn, world, boarding, -load[boarding].asDouble());
            }
        }
    }
    payTax(turn, world, *locomotive);
    // The experience is earned on departure, already raised by the player's extensions.
    addXp(turn, world, locomotive->dispatchXp(dispatchMultiplier(turn, world)));
}

void collectAtStation(const Turn& turn, const World& world) {
    const Value train = requireLocalTrain(turn);
    credit(turn, world, train, turn.params["train_profit"]);
    train.set("state", TrainState::LOCAL_AT_STATION);
    // The arrival stays, unlike in settle, because trains at the station wait for their rails in
    // the order of arrival.
    train.set("departure", 0);
    unload(train);
}

/// The share paid at the destination sends the train home at once; it keeps its load for the way back.
void collectAtDestination(const Turn& turn, const World& world) {
    const Value train = requireLocalTrain(turn);
    credit(turn, world, train, turn.params["train_profit"]);
    const double departure = seconds(train["departure"]);
    // The length of the whole trip, there and back, as sendToDestination set it. The departure is
    // not changed, so it still marks the start of the trip.
    const double trip = seconds(train["arrival"]) - departure;
    const double now = static_cast<double>(turn.timeMs) / MS;
    train.set("state", TrainState::LOCAL_TO_STATION);
    // The way home takes the rest of the trip, counted from the moment of collecting. If the share
    // at the destination were 0.5, a trip of 600 seconds would bring the train home 300 seconds
    // from now.
    train.set("arrival", now + trip * (1 - game::TrainModel::PRC_IN_DESTINATION_DEPARTURE));
    train.set("is_clicked_out_at_destination", false);
}

void cancel(const Turn& turn, const World& world) {
    const Value train = requireLocalTrain(turn);
    const auto locomotive = locomotiveOf(world, train);
    const double backAfter = gameSetting(world, game::GameSettingId::MOVE_BACK_TRAIN_CANCEL_TIME);
    const double now = static_cast<double>(turn.timeMs) / MS;
    train.set("state", TrainState::LOCAL_CANCELLED);
    // The train is back a fixed time after its departure, but not in the past. With a departure at
    // 1000 and 30 seconds to return, cancelling at 1010 gives 1030, and cancelling at 1100 gives
    // 1100.
    train.set("arrival", std::max(seconds(train["departure"]) + backAfter, now));
    unload(train);
    // The factor of 1 gives back the tax that sendToDestination took.
    payTax(turn, world, *locomotive, 1);
}

void assemble(const Turn& turn, const World& world) {
    const std::string id = textParam(turn.params, "train_id");
    // Checked before any part is taken, so that a new train cannot replace an existing one and
    // lose its parts.
    if (turn.sections["train"][id].isMap()) {
        fail("There is a train {} already.", id);
    }
    const Composition composition = compositionOf(world, turn.params);
    // The parts leave the storage only after compositionOf has found a definition for each of
    // them.
    moveParts(turn, composition.locomotiveId, composition.wagonIds, -1);
    const Value train = Value::map({{"train_id", id}, {"xp_gained", 0}, {"gold_gained", 0}, {"mat_gained", 0}});
    compose(train, composition);
    // Comes after compose and fails for an unknown slot. It also sets the arrival to 0, which the
    // next step replaces for a local train.
    settle(train, textParam(turn.params, "train_type"));
    // A new train at the station arrives now, as the game counts it: it waits for a rail after those already there.
    if (train["train_type"].toText() == TrainType::LOCAL) {
        train.set("arrival", std::ceil(static_cast<double>(turn.timeMs) / MS));
    }
    Value trains = turn.sections["train"];
    // A player without trains may have no such section yet. The new map is put in place first, and
    // the train then goes into that same map.
    if (!trains.isMap()) {
        trains = Value::map();
        turn.sections.set("train", trains);
    }
    trains.set(id, train);
}

void edit(const Turn& turn, const World& world) {
    const Value train = findTrain(turn, textParam(turn.params, "train_id"));
    const Composition composition = compositionOf(world, turn.params);
    // The old parts go back first, so that those which the new composition uses again are in
    // storage when they are taken out. It must also come before compose, which overwrites the ids
    // read here.
    moveParts(turn, train["locomotive_def_id"].toText(), wagonIdsOf(train), 1);
    moveParts(turn, composition.locomotiveId, composition.wagonIds, -1);
    compose(train, composition);
    // The game keeps a rebuilt train's turn for a rail at the station; so does the record.
    const Value arrival = train["arrival"];
    // This wipes the arrival, which is why it was read beforehand. Only a train that ends up in a
    // local slot gets it back.
    settle(train, textParam(turn.params, "train_type"));
    if (train["train_type"].toText() == TrainType::LOCAL && arrival.isNumber()) {
        train.set("arrival", arrival);
    }
}

void disassemble(const Turn& turn) {
    const std::string id = textParam(turn.params, "train_id");
    const Value train = findTrain(turn, id);
    // The record still names the parts here, so they are returned before it is removed.
    moveParts(turn, train["locomotive_def_id"].toText(), wagonIdsOf(train), 1);
    turn.sections["train"].remove(id);
}

void sendToSlot(const Turn& turn) {
    const Value train = findTrain(turn, textParam(turn.params, "train_id"));
    const std::string type = textParam(turn.params, "train_type");
    // Used as it comes, without the division by MS that a local departure gets.
    const auto arrival = static_cast<double>(intParam(turn.params, "arrival"));
    settle(train, type);
    // The client notes the time of every move between slots, not only into the depot.
    train.set("in_depot_ts", arrival);
    if (type == TrainType::LOCAL) {
        // Puts back what settle has just wiped; in the other slots the arrival stays 0.
        train.set("arrival", arrival);
    }
}

std::string contractorCopyKey(const std::string& trainId, const std::string& contractorId) {
    // Train "5" at contractor "12" has the key "5_12", so there is at most one copy for each pair,
    // and a new trip to the same contractor overwrites an old one.
    return trainId + "_" + contractorId;
}

void removeContractorCopies(const Turn& turn, const std::string& trainId) {
    const Value copies = turn.sections["train_it_contractors"];
    // The keys are gathered first and removed afterwards, so that the map does not change while it
    // is being walked.
    std::vector<std::string> keys;
    for (const auto& [key, copy] : copies.entries()) {
        if (copy["train_id"].toText() == trainId) {
            keys.push_back(key);
        }
    }
    for (const std::string& key : keys) {
        copies.remove(key);
    }
}

std::string joined(const Value& ids) {
    // The ids may come as finished text or as a list; a list of 3 and 8 becomes "3,8", the form
    // that dispatchAbroad splits again.
    if (ids.isText()) {
        return ids.asText();
    }
    std::vector<std::string> texts;
    for (const Value& id : ids.items()) {
        texts.push_back(id.toText());
    }
    return text::join(texts, ",");
}

/// Abroad to friends and contractors: the player pays the tax and the load, and the trip lasts as long as its
/// longest leg.
void sendAbroad(const Turn& turn, const World& world) {
    const Value train = findTrain(turn, textParam(turn.params, "train_id"));
    const auto destination =
        findDefinition<game::ITDestinationDefinition>(world, textParam(turn.params, "destination_def_id"));
    const Value friends = turn.params["friend_ids"];
    const Value contractors = turn.params["contractor_ids"];
    // Friends count with the destination's full trip time, however many they are, and contractors
    // each with their own. With 3600 for friends and 7200 for a contractor the trip takes 7200;
    // without friends, contractors of 1800 and 2400 make it 2400. The lookups also check each
    // contractor before anything is paid.
    double trip = friends.size() == 0 ? 0 : destination->fullTripTime();
    for (const Value& id : contractors.items()) {
        trip =
            std::max<double>(trip, findDefinition<game::ContractorDefinition>(world, id.toText())->itTotalDuration());
    }
    const Value load = turn.params["total_load"];
    if (!load.isMap()) {
        fail("The task's \"total_load\" is no map of amounts.");
    }
    const auto locomotive = locomotiveOf(world, train);
    payTax(turn, world, *locomotive);
    changeLoad(turn, world, load, -1);
    // A train from another slot moves to the international one first. It has to happen before the
    // trip is written, because settle clears the same fields.
    if (train["train_type"] != Value(TrainType::IT)) {
        settle(train, TrainType::IT);
        train.set("in_depot_ts", std::ceil(static_cast<double>(turn.timeMs) / MS));
    }
    // Taken as it is, unlike the local departure, which arrives in milliseconds.
    const auto departure = static_cast<double>(intParam(turn.params, "departure"));
    train.set("state", TrainState::IT_ON_THE_ROAD_CANCELLABLE);
    train.set("destination_def_id", destination->id());
    train.set("departure", departure);
    train.set("arrival", departure + trip);
    // Kept as text, from which cancelAbroad returns the load to the player.
    train.set("total_load", loadText(load));
    train.set("friend_ids", joined(friends));
    train.set("contractor_ids", joined(contractors));
    // What each contractor is to get; a speed-up hands them a share of it on the spot.
    train.set("receiver_load", turn.params["receiver_load"].isMap() ? loadText(turn.params["receiver_load"]) : "");

    // Each contractor gets a copy of the train, which waits at its station with that contractor's share.
    const Value copies = sectionOf(turn, "train_it_contractors");
    for (const Value& id : contractors.items()) {
        const auto contractor = findDefinition<game::ContractorDefinition>(world, id.toText());
        // The copy has its own list of wagons and its own arrival, after the contractor's trip
        // duration rather than the train's longest leg.
        const Value copy = Value::map({{"train_id", train["train_id"]},
                                       {"train_type", TrainType::CONTRACTOR_IT},
                                       {"state", TrainState::NPC_IDLE},
                                       {"contractor_def_id", contractor->id()},
                                       {"sender_id", PLAYER},
                                       {"destination_def_id", destination->id()},
                                       {"locomotive_def_id", train["locomotive_def_id"]},
                                       {"wagon_ids", train["wagon_ids"].deepCopy()},
                                       {"departure", departure},
                                       {"arrival", departure + contractor->itTripDuration()},
                                       {"total_load", train["receiver_load"]}});
        copies.set(contractorCopyKey(train["train_id"].toText(), contractor->id()), copy);
    }
}

/// A contractor's copy of an international train collected, by the player or by itself once it has waited its
/// time: its share goes to the contractor, and its experience to the player.
void collectContractorCopy(const Turn& turn, const World& world, bool byPlayer) {
    const std::string trainId = textParam(turn.params, "train_id");
    const std::string contractorId = textParam(turn.params, "contractor_def_id");
    const std::string key = contractorCopyKey(trainId, contractorId);
    const Value copy = turn.sections["train_it_contractors"][key];
    if (!copy.isMap()) {
        fail("Train {} has no copy at contractor {}.", trainId, contractorId);
    }
    // Collected by the player, the copy pays the profit that the task states, with materials to
    // the contractor and experience and whistles to the player. Collected by itself, it pays from
    // the load stored in the copy.
    if (byPlayer) {
        credit(turn, world, copy, turn.params["train_profit"], contractorId);
    } else {
        changeLoad(turn, world, copy["total_load"], 1, contractorId);
    }
    // Removed once it has paid, so a second collection finds no copy and fails.
    turn.sections["train_it_contractors"].remove(key);
}

/// Called back in time, an international train gives back its tax and its load.
void cancelAbroad(const Turn& turn, const World& world) {
    const std::string id = textParam(turn.params, "train_id");
    const Value train = findTrain(turn, id);
    // Only the state that sendAbroad sets lets a trip be undone. It turns to idle below, so tax
    // and load come back once for each trip.
    if (train["state"] != Value(TrainState::IT_ON_THE_ROAD_CANCELLABLE)) {
        fail("Train {} can no longer be called back.", id);
    }
    const auto locomotive = locomotiveOf(world, train);
    // Has to come before unload, which empties the load that is read here.
    changeLoad(turn, world, train["total_load"]);
    payTax(turn, world, *locomotive, 1);
    train.set("state", TrainState::IT_IDLE);
    train.set("departure", 0);
    train.set("arrival", 0);
    unload(train);
    // These belong to trips abroad alone, so the shared unload does not touch them.
    train.remove("friend_ids");
    train.remove("contractor_ids");
    train.remove("receiver_load");
    // Without this the contractors could still collect a share of a load that the player has got
    // back.
    removeContractorCopies(turn, id);
}

/// Once it can no longer be called back, the trip earns its experience, by its wagons and its receivers.
void dispatchAbroad(const Turn& turn, const World& world) {
    const std::string id = textParam(turn.params, "train_id");
    const Value train = findTrain(turn, id);
    // The same state that cancelAbroad asks for. Moving on from it below ends the time for calling
    // back and keeps the experience from being earned twice.
    if (train["state"] != Value(TrainState::IT_ON_THE_ROAD_CANCELLABLE)) {
        fail("Train {} is not on its way abroad.", id);
    }
    std::vector<Ref<game::WagonDefinition>> wagons;
    for (const std::string& wagonId : wagonIdsOf(train)) {
        wagons.push_back(findDefinition<game::WagonDefinition>(world, wagonId));
    }
    const auto descriptor = game::TrainDescriptor::initByLocoAndWagons(locomotiveOf(world, train), wagons);
    // Counts the ids in a comma-separated field, where a missing or empty one counts as 0. Friends
    // "3,8" and no contractors make 2 receivers.
    const auto countOf = [&](const char* field) {
        const std::vector<std::string> ids = text::split(train[field].isText() ? train[field].asText() : "", ",");
        return std::ranges::count_if(ids, [](const std::string& id) { return !id.empty(); });
    };
    const auto receivers = static_cast<int>(countOf("friend_ids") + countOf("contractor_ids"));
    train.set("state", TrainState::IT_ON_THE_ROAD);
    addXp(turn, world,
          game::ITTrainProfitCalculator::calculateDispatchXp(descriptor, receivers, dispatchMultiplier(turn, world)));
}

/// A piece of loot picked up on a train ride. Its experience counts towards whistles, not towards the level.
void collectLoot(const Turn& turn, const World& world) {
    // Called only to make sure that the train exists; the loot does not change it.
    findTrain(turn, textParam(turn.params, "train_id"));
    const std::string type = textParam(turn.params, "object_type");
    const Value& amount = turn.params["amount"];
    // A negative amount is refused, since it would take from the player instead of giving.
    if (!amount.isNumber() || amount.asDouble() < 0) {
        fail("The task's \"amount\" is no amount of loot.");
    }
    if (type == "gold") {
        changeMaterial(turn, world, game::MaterialId::GOLD, amount.asDouble());
    } else if (type == "material") {
        const std::string id = textParam(turn.params, "object_def_id");
        // Checks that the material is defined before the player's stock is changed.
        findDefinition<game::MaterialDefinition>(world, id);
        changeMaterial(turn, world, id, amount.asDouble());
    } else if (type == "xp") {
        const Value section = sectionOf(turn, "trains_player");
        const double gathered = seconds(section["xp_train_ride"]) + amount.asDouble();
        const double perWhistle = gameSetting(world, game::GameSettingId::XP_FOR_WHISTLE);
        // At 100 experience for a whistle, 70 gathered before and 150 picked up make 220: two
        // whistles, and 20 left over. A setting of 0 or less never reaches the division and just
        // lets the experience add up.
        if (perWhistle > 0 && gathered >= perWhistle) {
            const double left = std::fmod(gathered, perWhistle);
            section.set("xp_train_ride", left);
            // The experience is used up even when the player has the most whistles allowed, so it
            // does not pile up for later.
            if (seconds(section["whistle_count"]) < gameSetting(world, game::GameSettingId::WHISTLE_MAX)) {
                addWhistles(turn, world, (gathered - left) / perWhistle);
            }
        } else {
            section.set("xp_train_ride", gathered);
        }
    } else {
        fail("There is no loot of the kind \"{}\".", type);
    }
}

/// The trains that friends sent, newest last, for the player to look back on.
constexpr const char* HISTORY = "it_history";
// The most entries that the history holds, counting the one being added.
constexpr std::size_t HISTORY_KEPT = 50;

void remember(const Turn& turn, const Value& train, double arrival) {
    const Value history = Value::list();
    const std::vector<Value>& kept = turn.sections[HISTORY].items();
    // Leaves room for the new entry: with 50 kept it starts at index 1 and copies 49, and with
    // fewer it copies them all. The size is unsigned, so the comparison must come before the
    // subtraction.
    for (std::size_t index = kept.size() >= HISTORY_KEPT ? kept.size() - HISTORY_KEPT + 1 : 0; index < kept.size();
         ++index) {
        history.push(kept[index]);
    }
    history.push(Value::map({{"sender_id", train["sender_id"]},
                             {"sender_is_contractor", false},
                             {"arrival", arrival},
                             {"locomotive_def_id", train["locomotive_def_id"]},
                             {"wagon_ids", train["wagon_ids"].deepCopy()},
                             {"total_load", train["total_load"]}}));
    // The finished list replaces the old one only now, since the loop above reads from the old
    // one.
    turn.sections.set(HISTORY, history);
}

/// A friend's train that visits with a load for the player, collected; it leaves the player's list of visitors.
void collectFriendTrain(const Turn& turn, const World& world) {
    const std::string trainId = textParam(turn.params, "train_id");
    const std::string senderId = textParam(turn.params, "sender_id");
    const Value visitors = turn.sections["train_it_friends"];
    const Value trains = visitors["trains"];
    std::string key;
    for (const auto& [name, train] : trains.entries()) {
        // Both ids have to match, as a train's id alone does not say which sender it belongs to.
        if (train["train_id"].toText() == trainId && train["sender_id"].toText() == senderId) {
            key = name;
        }
    }
    // An empty key is the sign that the loop found no match.
    if (key.empty()) {
        fail("No train {} of {} visits the player.", trainId, senderId);
    }
    // Taken out before the entry is removed, because the history and the museum still need it.
    const Value train = trains[key];
    credit(turn, world, train, turn.params["train_profit"]);
    trains.remove(key);
    // The history keeps seconds, so the task's time is divided; without one, the arrival is
    // recorded as 0.
    remember(turn, train, static_cast<double>(intParam(turn.params, "arrival", 0)) / MS);
    addToMuseum(turn, world, train["locomotive_def_id"].toText());
    // One visitor fewer, but not below 0: a count of 4 becomes 3, and a missing one is taken as 1
    // and becomes 0.
    const std::int64_t count = std::max<std::int64_t>(0, intParam(visitors, "count", 1) - 1);
    visitors.set("count", count);
    visitors.set("count_label", std::to_string(count));
    // The client learns the new number only from a batch, so the answer carries one without trains: those that still
    // come are the client's already.
    turn.addResult("train",
                   Value::map({{"get_it_batch", Value::list({Value::map({{"count", count},
                                                                         {"count_label", std::to_string(count)},
                                                                         {"trains", Value::map()}})})}}));
}

} // namespace

void offerCountdownDestinations(const Turn& turn, const World& world) {
    Value countdowns = turn.sections["destination_countdowns"];
    // The list is created when the player has none, and put into the sections before it is filled,
    // because countdownOf looks for entries there.
    if (!countdowns.isList()) {
        countdowns = Value::list();
        turn.sections.set("destination_countdowns", countdowns);
    }
    for (const auto& destination : world.definitions->getAll<game::DestinationDefinition>()) {
        const auto countdown = destination->countdownDestinationDef();
        // Entries that exist are left alone, so running this again does not reset a countdown
        // under way. Destinations that share a countdown get one entry, since the first one added
        // is found for the next.
        if (countdown && countdown->isActive() && !countdownOf(turn, countdown->id()).isMap()) {
            countdowns.push(Value::map({{"destination_countdown_id", countdown->id()}, {"start_time", 0}}));
        }
    }
}

void addTrainRules(Rules& rules, const std::shared_ptr<const World>& world) {
    // Turns a plain function into a rule. The inner lambda copies the shared pointer and the
    // function pointer, so it stays valid after this function has returned and keeps the world
    // alive.
    const auto with = [&](void (*rule)(const Turn&, const World&)) {
        return [world, rule](const Turn& turn) { rule(turn, *world); };
    };
    rules["train/send_local_train_to_destination"] = with(sendToDestination);
    rules["train/click_out_train_at_station"] = with(collectAtStation);
    rules["train/click_out_train_at_destination"] = with(collectAtDestination);
    rules["train/cancel_local_train"] = with(cancel);
    rules["train/assemble"] = with(assemble);
    rules["train/edit"] = with(edit);
    rules["train/disassemble"] = [](const Turn& turn) { disassemble(turn); };
    rules["train/send_train_to_slot"] = [](const Turn& turn) { sendToSlot(turn); };
    rules["train/send_it"] = with(sendAbroad);
    rules["train/cancel_it"] = with(cancelAbroad);
    rules["train/after10minutes_dispatch_it"] = with(dispatchAbroad);
    rules["train/train_ride"] = with(collectLoot);
    // Shares its function with the automatic rule further down; the flag decides whether the
    // task's profit or the copy's load is paid.
    rules["train/click_out_contractor_it"] = [world](const Turn& turn) { collectContractorCopy(turn, *world, true); };
    rules["train/click_out_friend_it"] = with(collectFriendTrain);
    rules["train/show_it_history"] = [](const Turn& turn) {
        // The answer gets a copy, so it does not change with the section; a player without a
        // history gets an empty list.
        const Value history = turn.sections[HISTORY].isList() ? turn.sections[HISTORY].deepCopy() : Value::list();
        turn.addResult("train", Value::map({{"show_it_history", Value::map({{"it_history", history}})}}));
    };
    // The friends' trains that wait for the player, as the initial data has them.
    rules["train/get_it_batch"] = [](const Turn& turn) {
        const Value waiting = turn.sections["train_it_friends"];
        // Without visitors the client still gets a batch, with a count of 0 and no trains. Unlike
        // the answer of collectFriendTrain, this one carries the waiting trains themselves.
        const Value batch = waiting.isMap() ? waiting.deepCopy() : Value::map({{"count", 0}, {"trains", Value::map()}});
        turn.addResult("train", Value::map({{"get_it_batch", Value::list({batch})}}));
    };
    rules["train/click_out_contractor_it_automatically"] = [world](const Turn& turn) {
        collectContractorCopy(turn, *world, false);
    };
    rules["destination/reset_destination_countdown"] = [](const Turn& turn) { resetCountdown(turn); };
}

} // namespace duzeva::devserver
