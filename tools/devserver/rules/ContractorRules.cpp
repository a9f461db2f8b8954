#include "devserver/LoginApi.h"
#include "devserver/rules/Purchases.h"
#include "devserver/rules/RuleKit.h"
#include "devserver/rules/ServerFeatures.h"
#include "devserver/rules/Upkeep.h"
#include "game/controller/train/SendItHelper.h"
#include "game/core/ObjectType.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/QuestDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/station/ExtensionData.h"
#include "game/model/storage/StorageHelper.h"
#include "game/model/storage/StorageVO.h"
#include "game/model/train/TrainDescriptor.h"
#include "runtime/Json.h"
#include "runtime/Number.h"

#include <fmt/format.h>

#include <map>
#include <set>

namespace duzeva::devserver {

namespace {

using game::ObjectType;
using game::QuestAction;
using game::QuestDefinitionReward;

constexpr const char* RECORDS = "contractor";
/// The client is not given the contractors' stations at a login: it asks for one when the player first goes there.
constexpr const char* STATIONS = "contractor_station";
/// The stand-in's own: the start of the season that each seasonal contractor's record was made for.
constexpr const char* CONTRACTOR_SEASONS = CONTRACTOR_SEASONS_SECTION;
constexpr const char* COPIES = "train_it_contractors";
/// A contractor's station has the id of this number plus the contractor's.
constexpr std::int64_t STATION_ID_BASE = 100000;
/// The progress entry of a quest that is the contractor's last for now.
constexpr const char* LAST_FOR_NOW = "exists";
/// A buildable of a contractor's station that the player may neither sell nor move until the contractor is finished.
constexpr const char* FIXED = "cant_sell_and_move_at_contractor";

// An endless contractor's quest at level L asks for 100 L wood, and gives 150 L gold and 25 L experience.
constexpr double ENDLESS_WOOD_PER_LEVEL = 100;
constexpr double ENDLESS_GOLD_PER_LEVEL = 150;
constexpr double ENDLESS_XP_PER_LEVEL = 25;
constexpr const char* WOOD = "5";
constexpr const char* GOLD = "1";

/// What each rule can move on, by objective action.
const std::map<std::string, std::set<std::string>, std::less<>> COUNTED_RULES{
    {"shop/buy_and_place_to_station", {QuestAction::ADD}},
    {"collection/process", {QuestAction::ADD}},
    {"station/place_object", {QuestAction::ADD}},
    {"gift/accept_gift", {QuestAction::ADD}},
    {"station/sell_station_object", {QuestAction::REMOVE}},
    {"station/move_object_to_storage", {QuestAction::REMOVE}},
    {"station/move_objects_to_storage", {QuestAction::REMOVE}},
    {"train/click_out_contractor_it",
     {QuestAction::GET, QuestAction::SEND_LOCO, QuestAction::SEND_TRAIN, QuestAction::SEND_TRAIN_SET,
      QuestAction::SEND_WAGONS}},
    {"train/click_out_contractor_it_automatically",
     {QuestAction::GET, QuestAction::SEND_LOCO, QuestAction::SEND_TRAIN, QuestAction::SEND_TRAIN_SET,
      QuestAction::SEND_WAGONS}},
    {"train/speedup_it_train",
     {QuestAction::GET, QuestAction::SEND_LOCO, QuestAction::SEND_TRAIN, QuestAction::SEND_TRAIN_SET,
      QuestAction::SEND_WAGONS}},
    {"shop/buy_mystery_depot", {QuestAction::FIND_IN_MD}},
    {"shop/buy_mystery_depot_in_bulk", {QuestAction::FIND_IN_MD}},
};

std::string stationIdOf(const std::string& contractorId) {
    return std::to_string(STATION_ID_BASE + parseInt(contractorId).value_or(0));
}

Ref<game::QuestDefinition> tableQuest(const World& world, const std::string& contractorId, std::int64_t level) {
    for (const auto& quest : world.definitions->getAll<game::QuestDefinition>()) {
        if (quest->contractorId() == contractorId && quest->questLevel() == level) {
            return quest;
        }
    }
    return nullptr;
}

/// The quest that the stand-in makes up for an endless contractor, in the form that the client reads.
Value endlessQuest(const game::ContractorDefinition& contractor, int level) {
    const double times = level;
    const Value objective = Value::map({{"id", "1"},
                                        {"action", QuestAction::GET},
                                        {"object_def_type", ObjectType::MATERIAL},
                                        {"object_def_id", WOOD},
                                        {"object_additional_info", ""},
                                        {"amount", ENDLESS_WOOD_PER_LEVEL * times}});
    const Value reward = Value::map({{"id", "1"},
                                     {"x", 0},
                                     {"y", 0},
                                     {"z", 0},
                                     {"context", QuestDefinitionReward::CONTEXT_PLAYER},
                                     {"amount", ENDLESS_GOLD_PER_LEVEL * times},
                                     {"reward_action", QuestDefinitionReward::ACTION_ADD},
                                     {"object_def_type", ObjectType::MATERIAL},
                                     {"object_def_id", GOLD}});
    return Value::map({{"id", fmt::format("endless-{}-{}", contractor.id(), level)},
                       {"xp", ENDLESS_XP_PER_LEVEL * times},
                       {"final", false},
                       {"contractor_id", contractor.id()},
                       {"quest_level", level},
                       {"start_time", 0},
                       {"objective", Value::list({objective})},
                       {"reward", Value::list({reward})},
                       {"dual_condition", false}});
}

/// The definition of a record's quest: a row of the table, or the one that an endless contractor's quest carries.
/// Null when there is none, as for the last quest for now.
Ref<game::QuestDefinition> questDefinition(const World& world, const game::ContractorDefinition& contractor,
                                           const Value& quest) {
    if (contractor.hasEndlessQuest()) {
        return quest["definition"].isMap() ? make<game::EndlessQuestDefinition>(quest["definition"]) : nullptr;
    }
    return tableQuest(world, contractor.id(), quest["level"].isNumber() ? quest["level"].asInt64() : 0);
}

/// A quest at its start: nothing done of any objective.
Value newQuest(const World& world, const game::ContractorDefinition& contractor, int level) {
    const Value quest = Value::map({{"level", level}, {"is_finished", false}});
    Ref<game::QuestDefinition> definition;
    if (contractor.hasEndlessQuest()) {
        quest.set("definition", endlessQuest(contractor, level));
        definition = make<game::EndlessQuestDefinition>(quest["definition"]);
    } else {
        definition = tableQuest(world, contractor.id(), level);
    }
    const Value progress = Value::map();
    if (!definition) {
        progress.set(LAST_FOR_NOW, Value::map({{"amount", 0}}));
    } else {
        for (const auto& objective : definition->objectives()) {
            progress.set(objective->id(), Value::map({{"amount", 0}}));
        }
    }
    quest.set("progress", progress);
    return quest;
}

/// The contractor's station, its materials, its storage and its extensions, as the content gives them.
void giveHoldings(const Turn& turn, const World& world, const std::string& contractorId) {
    const Value& seed = world.contractors[contractorId];
    const std::string stationId = stationIdOf(contractorId);
    if (seed["station"].isMap()) {
        const Value station = seed["station"].deepCopy();
        station.set("id", stationId);
        sectionOf(turn, STATIONS).set(stationId, station);
    }
    const Value materials = Value::map();
    if (seed["materials"].isMap()) {
        for (const auto& [material, amount] : seed["materials"].entries()) {
            materials.set(material, Value::map({{"amount", amount}}));
        }
    }
    sectionOf(turn, "material").set(contractorId, materials);
    storageOf(turn, contractorId).set("capacity", numberOf(seed["storage_capacity"]));
    const Value owned = seed["owned_extension"].isMap() ? seed["owned_extension"].deepCopy() : Value::map();
    sectionOf(turn, ObjectType::EXTENSION2).set(contractorId, Value::map({{"owned_extension", owned}}));
}

Value recordOf(const Turn& turn, const std::string& contractorId) {
    const Value record = turn.sections[RECORDS][contractorId];
    if (!record.isMap()) {
        fail("The player has no contractor {}.", contractorId);
    }
    return record;
}

Value contractorStation(const Turn& turn, const std::string& contractorId) {
    return findStation(turn, stationIdOf(contractorId));
}

Value mainStation(const Turn& turn) {
    for (const auto& [id, station] : turn.sections["station"].entries()) {
        if (station.isMap() && station["is_main"] == Value(true)) {
            return station;
        }
    }
    fail("The player has no main station.");
}

/// A record as the client is told of it: with what its station's extensions are, which the client takes first.
Value shownRecord(const Turn& turn, const std::string& contractorId) {
    const Value record = turn.sections[RECORDS][contractorId].deepCopy();
    const Value& owned = turn.sections[ObjectType::EXTENSION2][contractorId]["owned_extension"];
    record.set("owned_extension", owned.isMap() ? owned.deepCopy() : Value::map());
    return record;
}

void tellContractors(const Turn& turn, const std::vector<std::string>& contractorIds) {
    if (contractorIds.empty()) {
        return;
    }
    const Value records = Value::map();
    for (const std::string& id : contractorIds) {
        records.set(id, shownRecord(turn, id));
    }
    turn.addResult(RECORDS, Value::map({{RECORDS, records}}));
}

bool isStationObject(const std::string& type) {
    return type == ObjectType::BUILDING || type == ObjectType::DECORATION || type == ObjectType::BLOCKER;
}

/// A station's items of one type, which it keeps as a list or as a map by id.
std::vector<Value> itemsIn(const Value& items) {
    if (!items.isMap()) {
        return items.isList() ? items.items() : std::vector<Value>();
    }
    std::vector<Value> values;
    for (const auto& [id, item] : items.entries()) {
        values.push_back(item);
    }
    return values;
}

bool hasItem(const Value& items, const std::string& id) {
    for (const Value& item : itemsIn(items)) {
        if (item["id"].toText() == id) {
            return true;
        }
    }
    return false;
}

/// Takes off a station the items of a definition that stand at x on plane y, or all of them when both are 0, as the
/// client does.
void removeItems(const Value& station, const QuestDefinitionReward& reward) {
    const Value items = stationItems(station, reward.objectDefinitionType());
    const bool everywhere = reward.x() == 0 && reward.y() == 0;
    std::vector<std::string> gone;
    for (const Value& item : itemsIn(items)) {
        const bool here = numberOf(item["x"]) == reward.x() && numberOf(item["y"]) == reward.y();
        if (item["def_id"].toText() == reward.objectDefinitionId() && (everywhere || here)) {
            gone.push_back(item["id"].toText());
        }
    }
    for (const std::string& id : gone) {
        removeBuildable(station, reward.objectDefinitionType(), id);
    }
}

/// One reward of a collected quest, in the client's order and to the same owner.
void grant(const Turn& turn, const World& world, const QuestDefinitionReward& reward, const std::string& owner,
           const Value& placedIds) {
    const std::string& action = reward.action();
    const std::string& type = reward.objectDefinitionType();
    const std::string& defId = reward.objectDefinitionId();
    const auto stationOfOwner = [&] { return owner == PLAYER ? mainStation(turn) : contractorStation(turn, owner); };
    if (action == QuestDefinitionReward::ACTION_ADD) {
        if (type == ObjectType::MATERIAL) {
            changeMaterial(turn, world, defId, reward.amount(), owner);
        } else if (type == ObjectType::WHISTLE) {
            addWhistles(turn, world, reward.amount());
        } else if (type == ObjectType::EXTENSION) {
            // The client skips an extension that it does not know and keeps the other rewards, and so does the server.
            if (const auto extension = findExtensionOfOldId(world, defId)) {
                gainExtension(turn, world, owner, *extension);
            }
        }
    } else if (action == QuestDefinitionReward::ACTION_ADD_TO_STORAGE) {
        changeStored(turn, type, defId, reward.amount(), reward.amount(), owner);
        if (owner == PLAYER) {
            addRewardToMuseum(turn, world, type, defId);
        }
    } else if (action == QuestDefinitionReward::ACTION_ADD_TO_STATION && isStationObject(type)) {
        const Value& placed = placedIds[reward.id()];
        if (!placed.isText() && !placed.isNumber()) {
            fail("Reward {} puts an object on a station, and \"reward_instance_ids\" names none for it.", reward.id());
        }
        const Value station = stationOfOwner();
        const Value items = stationItems(station, type);
        if (hasItem(items, placed.toText())) {
            fail("Station {} has a {} {} already.", station["id"].toText(), type, placed.toText());
        }
        const Value item =
            Value::map({{"id", placed.toText()}, {"def_id", defId}, {"x", reward.x()}, {"y", reward.y()}});
        if (type == ObjectType::DECORATION) {
            item.set("z_index", 0);
        }
        // The contractor's reward stays where the contract put it, as the client holds it, until the last contract.
        if (type != ObjectType::BLOCKER) {
            item.set(FIXED, true);
        }
        if (items.isMap()) {
            items.set(placed.toText(), item);
        } else {
            items.push(item);
        }
    } else if (action == QuestDefinitionReward::ACTION_REMOVE) {
        removeItems(stationOfOwner(), reward);
    } else if (action == QuestDefinitionReward::ACTION_REMOVE_ALL && (isStationObject(type) || type == "flag")) {
        stationOfOwner().set(type, Value::list());
    }
}

/// The ids of the objects that the client placed, by reward id: a data request's JSON text.
Value placedIdsOf(const Value& param) {
    if (param.isMap()) {
        return param;
    }
    if (!param.isText() || param.asText() == "null" || param.asText().empty()) {
        return Value::map();
    }
    try {
        const Value parsed = parseJson(param.asText());
        if (parsed.isMap()) {
            return parsed;
        }
    } catch (const JsonException&) {
    }
    fail("\"reward_instance_ids\" is no map of reward ids to object ids.");
}

/// Once the last contract is done the contractor's station is the player's to arrange: its blockers go, and nothing is
/// held in place any more.
void freeStation(const Value& station) {
    station.set(ObjectType::BLOCKER, Value::list());
    for (const char* type : {ObjectType::BUILDING, ObjectType::DECORATION}) {
        const Value items = stationItems(station, type);
        for (const Value& item : itemsIn(items)) {
            item.remove(FIXED);
        }
    }
}

void collectReward(const Turn& turn, const World& world) {
    const std::string contractorId = textParam(turn.params, "contractor_id");
    const Value record = recordOf(turn, contractorId);
    const Value quest = record["quest"];
    if (record["is_future"] == Value(true) || !quest.isMap() || quest["is_finished"] != Value(true)) {
        fail("Contractor {} has no reward waiting.", contractorId);
    }
    const Value& timestamp = turn.params["wallpost_timestamp"];
    if (timestamp.isText() && timestamp.asText() != "null" && !parseInt(timestamp.asText())) {
        fail("\"wallpost_timestamp\" is no time.");
    }
    const auto contractor = findDefinition<game::ContractorDefinition>(world, contractorId);
    const auto definition = questDefinition(world, *contractor, quest);
    if (!definition) {
        fail("Contractor {} has no quest at level {}.", contractorId, quest["level"].toText());
    }
    // What the quest stores for the player takes room as the client counts it; the reward waits for some.
    int room = 0;
    for (const auto& reward : definition->rewards()) {
        if (reward->action() == QuestDefinitionReward::ACTION_ADD_TO_STORAGE && reward->isForPlayer()) {
            room += game::StorageHelper::roomTakenBy(*world.definitions, reward->objectDefinitionType(),
                                                     reward->objectDefinitionId(), reward->amount());
        }
    }
    if (room > 0 && room > game::StorageVO::parseFromJSON(storageOf(turn), world.definitions.get())->freeRoom()) {
        fail("The storage of the player has no room for the reward of contractor {}.", contractorId);
    }
    const Value placedIds = placedIdsOf(turn.params["reward_instance_ids"]);
    addXp(turn, world, definition->xp());
    for (const auto& reward : definition->rewards()) {
        grant(turn, world, *reward, reward->isForPlayer() ? std::string(PLAYER) : contractorId, placedIds);
    }
    if (definition->isFinal()) {
        freeStation(contractorStation(turn, contractorId));
        record.set("is_finished", true);
        quest.set("is_finished", false);
    } else {
        record.set("quest", newQuest(world, *contractor, static_cast<int>(numberOf(quest["level"])) + 1));
    }
    tellContractors(turn, {contractorId});
}

void getStationData(const Turn& turn) {
    const std::string stationId = textParam(turn.params, "station_id");
    const Value& station = turn.sections[STATIONS][stationId];
    if (!station.isMap()) {
        fail("The player has no contractor station {}.", stationId);
    }
    turn.addResult(RECORDS,
                   Value::map({{"get_station_data", Value::map({{"station", Value::map({{stationId, station}})}})}}));
}

void pin(const Turn& turn) {
    const Value record = recordOf(turn, textParam(turn.params, "contractor_id"));
    const std::int64_t order = intParam(turn.params, "order_id");
    if (order < 0) {
        fail("A pin's order is never below 0.");
    }
    record.set("order_id", order);
}

void unpin(const Turn& turn) {
    recordOf(turn, textParam(turn.params, "contractor_id")).set("order_id", 0);
}

/// The ids of a station's items of a type, with their definitions.
std::map<std::string, std::string> itemsOf(const Value& station, const std::string& type) {
    std::map<std::string, std::string> found;
    const Value& items = station[type];
    for (const Value& item : itemsIn(items)) {
        found.emplace(item["id"].toText(), item["def_id"].toText());
    }
    return found;
}

/// What the contractor's copies of trains that the rule collected did for a sending objective: 1 for each that
/// serves it, by the client's own test, or for "send_wagons" its wagons of the objective's definition.
double trainsServing(const Turn& turn, const World& world, const Value& before, const std::string& contractorId,
                     const game::QuestDefinitionObjective& objective) {
    double count = 0;
    for (const auto& [key, copy] : before[COPIES].entries()) {
        if (copy["contractor_def_id"].toText() != contractorId || turn.sections[COPIES][key].isMap()) {
            continue;
        }
        const auto locomotive = world.definitions->get<game::LocomotiveDefinition>(copy["locomotive_def_id"].toText());
        if (!locomotive) {
            continue;
        }
        std::vector<Ref<game::WagonDefinition>> wagons;
        for (const Value& wagon : copy["wagon_ids"].items()) {
            if (const auto definition = world.definitions->get<game::WagonDefinition>(wagon.toText())) {
                wagons.push_back(definition);
            }
        }
        const auto train = game::TrainDescriptor::initByLocoAndWagons(locomotive, wagons);
        if (!game::SendItHelper::isTrainAffectingObjective(objective, train, nullptr, *world.definitions)) {
            continue;
        }
        if (objective.action() != QuestAction::SEND_WAGONS) {
            ++count;
            continue;
        }
        for (const auto& wagon : wagons) {
            count += wagon->id() == objective.objectDefinitionId() ? 1 : 0;
        }
    }
    return count;
}

/// How much a rule did for one objective of a contractor: what it put on or took off the station, what the
/// contractor's share of a train brought, the trains that served it, or what a depot drew.
double countFor(const Turn& turn, const World& world, const Value& before, const std::string& contractorId,
                const game::QuestDefinitionObjective& objective) {
    const std::string& action = objective.action();
    const std::string type = objective.objectDefinitionType();
    const std::string defId = objective.objectDefinitionId();
    if (action == QuestAction::ADD || action == QuestAction::REMOVE) {
        const std::string stationId = stationIdOf(contractorId);
        const auto now = itemsOf(turn.sections[STATIONS][stationId], type);
        const auto then = itemsOf(before[STATIONS][stationId], type);
        const auto& newer = action == QuestAction::ADD ? now : then;
        const auto& older = action == QuestAction::ADD ? then : now;
        double count = 0;
        for (const auto& [id, def] : newer) {
            count += !older.contains(id) && (defId.empty() || def == defId) ? 1 : 0;
        }
        return count;
    }
    if (action == QuestAction::GET) {
        const auto held = [&](const Value& sections) {
            return numberOf(sections["material"][contractorId][defId]["amount"]);
        };
        return std::max(0.0, held(turn.sections) - held(before));
    }
    if (action == QuestAction::FIND_IN_MD) {
        const auto held = [&](const Value& sections) {
            return numberOf(sections["storage"][PLAYER][type][defId]["count_total"]);
        };
        return std::max(0.0, held(turn.sections) - held(before));
    }
    return trainsServing(turn, world, before, contractorId, objective);
}

/// Whether a contractor's current quest can move on now: it has started, and so has its contractor's time window,
/// which has not ended.
bool isCounting(const game::ContractorDefinition& contractor, const game::QuestDefinition& quest, double nowMs) {
    const bool inSeason = contractor.startTime() < nowMs && (contractor.endTime() == 0 || nowMs < contractor.endTime());
    return inSeason && (quest.startTime() == 0 || quest.startTime() <= nowMs);
}

/// The state that a counted rule can move objectives from; null before any other rule.
Value watchContractors(const Turn& turn, const std::string& ruleName) {
    if (!COUNTED_RULES.contains(ruleName)) {
        return {};
    }
    const Value before = Value::map();
    for (const char* section : {STATIONS, "material", COPIES, "storage"}) {
        before.set(section, turn.sections[section].deepCopy());
    }
    return before;
}

/// Counts what the rule did for the current quest of each contractor, finishes the quests whose objectives are met,
/// and tells the client of every contractor whose record changed.
void countContractorProgress(const Turn& turn, const World& world, const std::string& ruleName, const Value& before) {
    const auto counted = COUNTED_RULES.find(ruleName);
    if (counted == COUNTED_RULES.end() || !before.isMap()) {
        return;
    }
    const std::set<std::string>& actions = counted->second;
    const auto now = static_cast<double>(turn.timeMs);
    std::vector<std::string> changed;
    for (const auto& [id, record] : turn.sections[RECORDS].entries()) {
        const Value quest = record["quest"];
        const auto contractor = world.definitions->get<game::ContractorDefinition>(id);
        if (!contractor || record["is_finished"] == Value(true) || record["is_future"] == Value(true) ||
            !quest.isMap() || quest["is_finished"] == Value(true)) {
            continue;
        }
        const auto definition = questDefinition(world, *contractor, quest);
        if (!definition || !isCounting(*contractor, *definition, now)) {
            continue;
        }
        Value progress = quest["progress"];
        if (!progress.isMap()) {
            progress = Value::map();
            quest.set("progress", progress);
        }
        bool moved = false;
        std::size_t done = 0;
        for (const auto& objective : definition->objectives()) {
            Value entry = progress[objective->id()];
            if (actions.contains(objective->action())) {
                if (const double count = countFor(turn, world, before, id, *objective); count > 0) {
                    if (!entry.isMap()) {
                        entry = Value::map();
                        progress.set(objective->id(), entry);
                    }
                    entry.set("amount", numberOf(entry["amount"]) + count);
                    moved = true;
                }
            }
            done += numberOf(entry["amount"]) >= objective->amount() ? 1 : 0;
        }
        if (!moved) {
            continue;
        }
        const std::size_t needed = definition->isDualOrCondition() ? 1 : definition->objectives().size();
        if (done >= needed) {
            quest.set("is_finished", true);
        }
        changed.push_back(id);
    }
    tellContractors(turn, changed);
}

} // namespace

void addContractorUpkeep(Upkeep& upkeep, const std::shared_ptr<const World>& world) {
    upkeep.push_back({
        .before = [](const UpkeepTurn& around) { return watchContractors(around.turn, around.rule); },
        .afterRule =
            [world](const UpkeepTurn& around, const Value& before) {
                countContractorProgress(around.turn, *world, around.rule, before);
            },
    });
}

void seedContractors(const Turn& turn, const World& world) {
    const Value records = sectionOf(turn, RECORDS);
    const Value seasons = sectionOf(turn, CONTRACTOR_SEASONS);
    const auto now = static_cast<double>(turn.timeMs);
    for (const auto& contractor : world.definitions->getAll<game::ContractorDefinition>()) {
        const std::string& id = contractor->id();
        const Value& held = records[id];
        const bool seasonal = contractor->endTime() > 0;
        // A contractor without a start time (NaN) has always started.
        const bool started = !(contractor->startTime() > now);
        if (held.isMap() && held["is_future"] != Value(true)) {
            // A seasonal contractor's record is its season's: one that comes back meets the player afresh.
            const Value& playedSeason = seasons[id];
            if (!seasonal || !started || !playedSeason.isNumber() ||
                playedSeason.asDouble() == contractor->startTime()) {
                // A record from before the stand-in kept seasons is this season's, or one that is over.
                if (seasonal && !playedSeason.isNumber()) {
                    seasons.set(id, started ? contractor->startTime() : 0.0);
                }
                continue;
            }
        }
        const Value order = held["order_id"].isNumber() ? held["order_id"] : Value(0);
        if (!started) {
            records.set(id, Value::map({{"contractor_def_id", id}, {"is_future", true}, {"order_id", order}}));
            continue;
        }
        records.set(id, Value::map({{"contractor_def_id", id},
                                    {"station_id", stationIdOf(id)},
                                    {"is_finished", false},
                                    {"order_id", order},
                                    {"quest", newQuest(world, *contractor, 1)}}));
        giveHoldings(turn, world, id);
        if (seasonal) {
            seasons.set(id, contractor->startTime());
        }
    }
}

void addContractorRules(Rules& rules, const std::shared_ptr<const World>& world) {
    addRule(rules, "contractor/get_station_data", getStationData);
    addRule(rules, "contractor/collect_reward", [world](const Turn& turn) { collectReward(turn, *world); });
    addRule(rules, "contractor/pin", pin);
    addRule(rules, "contractor/unpin", unpin);
}

} // namespace duzeva::devserver
