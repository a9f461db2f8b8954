/*
 * Reads and changes the state that a turn carries in its sections, for the rules of the tasks. The
 * values handed out share their maps with that state, so setting a key on one changes the turn
 * with nothing to write back. That holds only for a map that is attached, which is why the helpers
 * that make a missing map put it in its parent before they return it. What cannot be done is
 * thrown through fail, sometimes after earlier writes of the same call, so these functions count
 * on the caller to undo the turn.
 */
#include "devserver/rules/RuleKit.h"

#include "core/util/ReflectUtil.h"
#include "game/core/MaterialId.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/definitions/ExtensionDefinition2.h"
#include "game/definitions/GameSettingDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/station/ExtensionData.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "runtime/Number.h"
#include "runtime/Text.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace duzeva::devserver {

namespace {

constexpr const char* MAXIMUM_MATERIAL = "maximum_material";
constexpr const char* WHISTLES = "wstl";

/// An owner's balances, by material id.
Value balancesOf(const Turn& turn, const std::string& owner) {
    // Even a mere read of a balance comes through here, so materialAmount leaves an empty map
    // behind for an owner who had none.
    const Value material = sectionOf(turn, "material");
    Value balances = material[owner];
    if (!balances.isMap()) {
        balances = Value::map();
        material.set(owner, balances);
    }
    return balances;
}

Value trainsPlayer(const Turn& turn) {
    return sectionOf(turn, "trains_player");
}

// Compares as text, so an item whose id is kept as the number 12 matches "12".
bool isItemWithId(const Value& item, const std::string& id) {
    return item.isMap() && item["id"].toText() == id;
}

} // namespace

// Anything under the name that is not a map, a list or a text for instance, is replaced by an
// empty map.
Value sectionOf(const Turn& turn, std::string_view name) {
    Value section = turn.sections[name];
    if (!section.isMap()) {
        section = Value::map();
        turn.sections.set(name, section);
    }
    return section;
}

std::string textParam(const Value& params, std::string_view name) {
    const Value& value = params[name];
    if (value.isText()) {
        return value.asText();
    }
    if (value.isNumber()) {
        return value.toText();
    }
    fail("The task has no \"{}\".", name);
}

std::int64_t intParam(const Value& params, std::string_view name) {
    const Value& value = params[name];
    if (value.isNumber()) {
        // Rounds to the nearest whole, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
        return std::llround(value.asDouble());
    }
    if (value.isText()) {
        if (const std::optional<std::int64_t> number = parseInt(value.asText())) {
            return *number;
        }
    }
    fail("The task's \"{}\" is no number.", name);
}

// Unlike intParam, this reads a number written as text as 0, and it never fails.
double numberOf(const Value& value) {
    return value.isNumber() ? value.asDouble() : 0;
}

std::int64_t wholeNumber(const Value& value) {
    return value.isNumber() ? std::llround(value.asDouble()) : 0;
}

// Only null or absence gives the fallback. A parameter that is there but is no number still fails
// in the other overload.
std::int64_t intParam(const Value& params, std::string_view name, std::int64_t absent) {
    return params[name].isNull() ? absent : intParam(params, name);
}

Value findTrain(const Turn& turn, const std::string& trainId) {
    const Value train = turn.sections["train"][trainId];
    if (!train.isMap()) {
        fail("There is no train {}.", trainId);
    }
    return train;
}

// The player's own stations are searched first, so one of them wins over a contractor's station
// with the same id.
Value findStation(const Turn& turn, const std::string& stationId) {
    Value station = turn.sections["station"][stationId];
    if (!station.isMap()) {
        station = turn.sections["contractor_station"][stationId];
    }
    if (!station.isMap()) {
        fail("There is no station {}.", stationId);
    }
    return station;
}

// Items may be kept as a list or as a map, and callers must handle both. A missing collection is
// made as a list.
Value stationItems(const Value& station, const std::string& type) {
    Value items = station[type];
    if (!items.isList() && !items.isMap()) {
        items = Value::list();
        station.set(type, items);
    }
    return items;
}

Value findBuildable(const Value& station, const std::string& type, const std::string& id) {
    const Value items = stationItems(station, type);
    if (items.isMap()) {
        // The key is tried first, and an item found by it is taken without a look at its own "id".
        // The loop below finds items that are kept under some other key.
        if (const Value& item = items[id]; item.isMap()) {
            return item;
        }
        for (const auto& [key, item] : items.entries()) {
            if (isItemWithId(item, id)) {
                return item;
            }
        }
    } else {
        for (const Value& item : items.items()) {
            if (isItemWithId(item, id)) {
                return item;
            }
        }
    }
    fail("Station {} has no {} {}.", station["id"].toText(), type, id);
}

Value removeBuildable(const Value& station, const std::string& type, const std::string& id) {
    const Value item = findBuildable(station, type, id);
    // Read again only after findBuildable, which has made sure that the collection exists and
    // holds the item.
    const Value items = station[type];
    if (items.isMap()) {
        // The item may have been found by its "id" and not by its key, so the key to remove is
        // searched for by value. The loop ends with the removal and does not walk on over a
        // changed map.
        for (const auto& [key, value] : items.entries()) {
            if (value == item) {
                items.remove(std::string(key));
                break;
            }
        }
    } else {
        // A list is replaced by a new one without the item. A list that a caller took from
        // stationItems earlier still holds it, so take the list again after a removal.
        Value kept = Value::list();
        for (const Value& other : items.items()) {
            if (!(other == item)) {
                kept.push(other);
            }
        }
        station.set(type, kept);
    }
    return item;
}

// Fails when the content lacks the setting. A caller for whom it is optional must ask
// hasDefinition first, as changeMaterial does.
double gameSetting(const World& world, const std::string& settingId) {
    const auto setting = findDefinition<game::GameSettingDefinition>(world, settingId);
    return core::ReflectUtil::stringToFloat(setting->valueString());
}

double materialAmount(const Turn& turn, const std::string& materialId, const std::string& owner) {
    return numberOf(balancesOf(turn, owner)[materialId]["amount"]);
}

void changeMaterial(const Turn& turn, const World& world, const std::string& materialId, double amount,
                    const std::string& owner) {
    if (amount == 0) {
        return;
    }
    const double held = materialAmount(turn, materialId, owner);
    double balance = held + amount;
    // Checked before the cap and before any write, so a refused withdrawal leaves the balance as
    // it was.
    if (balance < 0) {
        fail("{} has {} of material {}, and {} are needed.", owner, held, materialId, -amount);
    }
    // As the client caps every balance, so that both keep the same sums.
    const double cap = world.definitions->hasDefinition(game::ObjectType::GAME_SETTING, MAXIMUM_MATERIAL)
                           ? gameSetting(world, MAXIMUM_MATERIAL)
                           : std::nan("");
    // A cap of -1 or less, or none in the content, means no limit. With a cap of 1000, a balance
    // of 950 and a gain of 100, the sum of 1050 is stored as 1000.
    if (!std::isnan(cap) && cap > -1 && balance >= cap) {
        balance = cap;
    }
    const Value balances = balancesOf(turn, owner);
    Value entry = balances[materialId];
    if (!entry.isMap()) {
        entry = Value::map();
        balances.set(materialId, entry);
    }
    entry.set("amount", balance);
}

void changeLoad(const Turn& turn, const World& world, const Value& load, double factor) {
    changeLoad(turn, world, load, factor, PLAYER);
}

// The factor's sign decides between giving and taking: the load "1,100,xp,25" with factor -2 takes
// 200 of material 1 and 50 experience. Entries are applied one after another, so when a later one
// fails the earlier ones have already changed the state.
void changeLoad(const Turn& turn, const World& world, const Value& load, double factor, const std::string& owner) {
    if (load.isText()) {
        // A text is parsed into a map and passed through this same function once more, so both
        // forms meet the same checks.
        const Ref<game::MaterialsAndXpLoad> parsed = game::MaterialsAndXpLoad::parseRawLoadObject(load.asText());
        changeLoad(turn, world, parsed->getLoadDynamicMap(), factor, owner);
        return;
    }
    if (!load.isNull() && !load.isMap()) {
        fail("A load must be a map of amounts.");
    }
    for (const auto& [id, amount] : load.entries()) {
        if (!amount.isNumber()) {
            fail("The load's \"{}\" is no number.", id);
        }
        const double change = amount.asDouble() * factor;
        if (id == game::MaterialId::_XP) {
            addXp(turn, world, change);
        } else if (id == WHISTLES) {
            addWhistles(turn, world, change);
        } else {
            changeMaterial(turn, world, id, change, owner);
        }
    }
}

std::string loadText(const Value& load) {
    std::vector<std::string> items;
    for (const auto& [id, amount] : load.entries()) {
        if (amount.isNumber() && amount.asDouble() != 0) {
            items.push_back(id);
            items.push_back(amount.toText());
        }
    }
    return text::join(items, ",");
}

double experience(const Turn& turn) {
    return numberOf(trainsPlayer(turn)["xp"]);
}

// A loss stops at 0 and does not fail: 5 less 8 leaves 0. The level is not touched here;
// reachLevels raises it later from this sum.
void addXp(const Turn& turn, const World& world, double amount) {
    (void)world;
    trainsPlayer(turn).set("xp", std::max(0.0, experience(turn) + amount));
}

void addWhistles(const Turn& turn, const World& world, double amount) {
    const Value section = trainsPlayer(turn);
    const double count = section["whistle_count"].isNumber() ? section["whistle_count"].asDouble() : 0;
    double next = count + amount;
    // The limit is looked up for gains only, so spending works without the setting. With 9
    // whistles, a limit of 10 and a gain of 3, the player ends with 10.
    if (amount > 0) {
        next = std::min(next, gameSetting(world, game::GameSettingId::WHISTLE_MAX));
    }
    if (next < 0) {
        fail("The player has {} whistles, and {} are needed.", count, -amount);
    }
    section.set("whistle_count", next);
}

Value storageOf(const Turn& turn, const std::string& owner) {
    const Value storages = sectionOf(turn, "storage");
    Value storage = storages[owner];
    if (!storage.isMap()) {
        storage = Value::map({{"owner_id", owner}});
        storages.set(owner, storage);
    }
    return storage;
}

// The two counts change separately, each by its own signed amount. A reward adds the same to both,
// while -1 and 0 take one copy out of storage that the owner still holds, so 2 stored of 3 become
// 1 of 3.
void changeStored(const Turn& turn, const std::string& type, const std::string& defId, std::int64_t inStorage,
                  std::int64_t total, const std::string& owner) {
    const Value storage = storageOf(turn, owner);
    Value items = storage[type];
    if (!items.isMap()) {
        items = Value::map();
        storage.set(type, items);
    }
    Value item = items[defId];
    if (!item.isMap()) {
        item = Value::map({{"def_id", defId}, {"count_total", 0}, {"count_in_storage", 0}, {"count_for_gems", 0}});
        items.set(defId, item);
    }
    const std::int64_t stored = wholeNumber(item["count_in_storage"]) + inStorage;
    const std::int64_t held = wholeNumber(item["count_total"]) + total;
    // Neither count may be negative, and no more can be stored than are held. Both are checked
    // before either is written.
    if (stored < 0 || held < 0 || stored > held) {
        fail("The storage of {} holds too few of {} {}.", owner, type, defId);
    }
    item.set("count_in_storage", stored);
    item.set("count_total", held);
}

void addStoredForGems(const Turn& turn, const std::string& type, const std::string& defId, std::int64_t amount,
                      const std::string& owner) {
    // A change by zero makes sure that the item's record exists, so that the set below reaches the
    // state. The stored and total counts keep their values.
    changeStored(turn, type, defId, 0, 0, owner);
    const Value item = storageOf(turn, owner)[type][defId];
    item.set("count_for_gems", wholeNumber(item["count_for_gems"]) + amount);
}

std::int64_t collectedLocomotives(const World& world, const Value& museum) {
    if (!museum["data"].isText()) {
        return 0;
    }
    // The set drops repeated ids: "5,7,5" counts 2 when both are known locomotives.
    std::set<std::string> collected;
    for (const std::string& id : text::split(museum["data"].asText(), ",")) {
        if (world.definitions->hasDefinition(game::LocomotiveDefinition::OBJECT_TYPE, id)) {
            collected.insert(id);
        }
    }
    return std::ssize(collected);
}

bool addToMuseum(const Turn& turn, const World& world, const std::string& locomotiveId) {
    const auto locomotive = world.definitions->get<game::LocomotiveDefinition>(locomotiveId);
    if (!locomotive || !locomotive->isInMuseum()) {
        return false;
    }
    const Value museum = sectionOf(turn, "museum2");
    const std::string collected = museum["data"].isText() ? museum["data"].asText() : "";
    // Compares whole ids, since a search in the joined text would find "1" inside "11".
    const std::vector<std::string> ids = text::split(collected, ",");
    if (std::ranges::find(ids, locomotiveId) != ids.end()) {
        return false;
    }
    // The first id is stored alone, as a leading comma would add an empty entry to the list.
    museum.set("data", collected.empty() ? locomotiveId : collected + "," + locomotiveId);
    return true;
}

void addRewardToMuseum(const Turn& turn, const World& world, const std::string& rewardType,
                       const std::string& definitionId) {
    // The order matters: addToMuseum changes the museum, so it may run only once the type is known
    // to be a locomotive.
    if (rewardType != game::ObjectType::LOCOMOTIVE || !addToMuseum(turn, world, definitionId)) {
        return;
    }
    turn.addResult(game::ModuleName::MUSEUM, Value::map({{"add_locomotive", Value::map({{"def_id", definitionId}})}}));
}

// Builds a new model on each call, so a change to the model does not reach the sections.
// Extensions without a definition or a numeric level are left out.
Ref<game::ExtensionModel> extensionsOf(const Turn& turn, const World& world, const std::string& owner) {
    const auto model = make<game::ExtensionModel>(owner);
    for (const auto& [id, level] : turn.sections["extension2"][owner]["owned_extension"].entries()) {
        if (const auto definition = world.definitions->get<game::ExtensionDefinition2>(id);
            definition && level.isNumber()) {
            model->addExtension(make<game::ExtensionData>(definition, level.asInt()));
        }
    }
    return model;
}

} // namespace duzeva::devserver
