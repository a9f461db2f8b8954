#include "devserver/rules/RuleKit.h"

#include "core/util/ReflectUtil.h"
#include "game/core/MaterialId.h"
#include "game/definitions/GameSettingDefinition.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "runtime/Number.h"

#include <algorithm>
#include <cmath>

namespace duzeva::devserver {

namespace {

/// The player's balances, by material id.
Value balances(const Turn& turn) {
    Value material = turn.sections["material"];
    if (!material.isMap()) {
        material = Value::map();
        turn.sections.set("material", material);
    }
    Value player = material["player"];
    if (!player.isMap()) {
        player = Value::map();
        material.set("player", player);
    }
    return player;
}

Value trainsPlayer(const Turn& turn) {
    Value section = turn.sections["trains_player"];
    if (!section.isMap()) {
        section = Value::map();
        turn.sections.set("trains_player", section);
    }
    return section;
}

bool isItemWithId(const Value& item, const std::string& id) {
    return item.isMap() && item["id"].toText() == id;
}

/// A stored number, whole; 0 for none.
std::int64_t rounded(const Value& amount) {
    return amount.isNumber() ? std::llround(amount.asDouble()) : 0;
}

} // namespace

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
        return std::llround(value.asDouble());
    }
    if (value.isText()) {
        if (const std::optional<std::int64_t> number = parseInt(value.asText())) {
            return *number;
        }
    }
    fail("The task's \"{}\" is no number.", name);
}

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

Value findStation(const Turn& turn, const std::string& stationId) {
    const Value station = turn.sections["station"][stationId];
    if (!station.isMap()) {
        fail("There is no station {}.", stationId);
    }
    return station;
}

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
    const Value items = station[type];
    if (items.isMap()) {
        for (const auto& [key, value] : items.entries()) {
            if (value == item) {
                items.remove(std::string(key));
                break;
            }
        }
    } else {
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

double gameSetting(const World& world, const std::string& settingId) {
    const auto setting = findDefinition<game::GameSettingDefinition>(world, settingId);
    return core::ReflectUtil::stringToFloat(setting->valueString());
}

std::int64_t materialAmount(const Turn& turn, const std::string& materialId) {
    return rounded(balances(turn)[materialId]["amount"]);
}

void changeMaterial(const Turn& turn, const std::string& materialId, std::int64_t amount) {
    const std::int64_t balance = materialAmount(turn, materialId) + amount;
    if (balance < 0) {
        fail("The player has {} of material {}, and {} are needed.", materialAmount(turn, materialId), materialId,
             -amount);
    }
    const Value player = balances(turn);
    Value entry = player[materialId];
    if (!entry.isMap()) {
        entry = Value::map();
        player.set(materialId, entry);
    }
    entry.set("amount", balance);
}

void changeLoad(const Turn& turn, const World& world, const Value& load, std::int64_t factor) {
    if (load.isText()) {
        const Ref<game::MaterialsAndXpLoad> parsed = game::MaterialsAndXpLoad::parseRawLoadObject(load.asText());
        changeLoad(turn, world, parsed->getLoadDynamicMap(), factor);
        return;
    }
    if (!load.isNull() && !load.isMap()) {
        fail("A load must be a map of amounts.");
    }
    for (const auto& [id, amount] : load.entries()) {
        if (!amount.isNumber()) {
            fail("The load's \"{}\" is no number.", id);
        }
        const std::int64_t change = rounded(amount) * factor;
        if (id == game::MaterialId::_XP) {
            addXp(turn, world, change);
        } else if (id == "wstl") {
            addWhistles(turn, world, change);
        } else {
            changeMaterial(turn, id, change);
        }
    }
}

void addXp(const Turn& turn, const World& world, std::int64_t amount) {
    (void)world;
    const Value section = trainsPlayer(turn);
    const std::int64_t xp = rounded(section["xp"]);
    section.set("xp", std::max<std::int64_t>(0, xp + amount));
}

void addWhistles(const Turn& turn, const World& world, std::int64_t amount) {
    const Value section = trainsPlayer(turn);
    const std::int64_t count = rounded(section["whistle_count"]);
    const auto cap = static_cast<std::int64_t>(gameSetting(world, game::GameSettingId::WHISTLE_MAX));
    std::int64_t next = count + amount;
    if (amount > 0) {
        next = std::max(count, std::min(next, cap));
    }
    if (next < 0) {
        fail("The player has {} whistles, and {} are needed.", count, -amount);
    }
    section.set("whistle_count", next);
}

Value playerStorage(const Turn& turn) {
    Value storage = turn.sections["storage"];
    if (!storage.isMap()) {
        storage = Value::map();
        turn.sections.set("storage", storage);
    }
    Value player = storage["player"];
    if (!player.isMap()) {
        player = Value::map({{"owner_id", "player"}});
        storage.set("player", player);
    }
    return player;
}

void changeStored(const Turn& turn, const std::string& type, const std::string& defId, std::int64_t inStorage,
                  std::int64_t total) {
    const Value storage = playerStorage(turn);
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
    const std::int64_t stored = rounded(item["count_in_storage"]) + inStorage;
    const std::int64_t held = rounded(item["count_total"]) + total;
    if (stored < 0 || held < 0) {
        fail("The storage holds too few of {} {}.", type, defId);
    }
    item.set("count_in_storage", stored);
    item.set("count_total", held);
    if (held == 0) {
        items.remove(defId);
    }
}

} // namespace duzeva::devserver
