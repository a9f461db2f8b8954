/*
 * Handles the requests that put buildings, decorations and flags on a station, move them, store
 * them, sell them or let them expire. A handler finds the station by the request's "station_id",
 * checks the type, and then edits the station's items in place through shared values, so nothing
 * has to be written back. Storage counts are kept in step with the station: changeStored takes
 * first the change in copies lying in storage, then the change in copies owned. Stock and sale
 * money go to the owner that stationOwner derives from the station. Buying and placing from
 * storage share placeOnStation, which reads the new item's id and position from the request
 * itself.
 */
#include "devserver/rules/Purchases.h"
#include "devserver/rules/RuleKit.h"
#include "devserver/rules/RuleSets.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/definitions/BuildableDefinition.h"
#include "game/definitions/FlagDefinition.h"
#include "game/definitions/PriceDefinition.h"
#include "runtime/Text.h"

#include <cmath>

namespace duzeva::devserver {

namespace {

using game::ObjectType;

bool isBuildableType(const std::string& type) {
    return type == ObjectType::BUILDING || type == ObjectType::DECORATION || type == ObjectType::FLAG;
}

// Contractors' stations also hold blockers, and that type fails here, so a request cannot move,
// store or sell one by naming it.
std::string buildableType(const Value& params, const char* name = "type") {
    std::string type = textParam(params, name);
    if (!isBuildableType(type)) {
        fail("\"{}\" is no kind of building, decoration or flag.", type);
    }
    return type;
}

// The cast relies on the type being a building, decoration or flag; callers that take the type
// from a request pass it through buildableType first.
Ref<game::BuildableDefinition> buildableDefinition(const World& world, const std::string& type,
                                                   const std::string& defId) {
    if (!world.definitions->hasDefinition(type, defId)) {
        fail("There is no {} {}.", type, defId);
    }
    return cast<game::BuildableDefinition>(world.definitions->getDefinition(type, defId));
}

/// One bought copy, put where the player confirmed it. Gems and event materials are the player's own, also on a
/// contractor's station; the rest is paid by the station's owner.
void buyAndPlace(const Turn& turn, const World& world) {
    const Value station = findStation(turn, textParam(turn.params, "station_id"));
    const std::string owner = stationOwner(station);
    const auto price = findDefinition<game::PriceDefinition>(world, textParam(turn.params, "price_id"));
    const std::string type = buildableType(turn.params);
    // The item is placed under the request's type but with the price's definition id, so the two
    // have to agree before anything is paid.
    if (price->objectDefinitionType() != type) {
        fail("Price {} buys no {}.", price->id(), type);
    }
    const bool forGems = paysInGems(world, *price);
    payPrice(turn, world, *price, 1, forGems ? std::string(PLAYER) : owner, false);
    placeOnStation(turn, world, station, type, price->objectDefinitionId());
    // The copy goes straight onto the station: one more is owned, none more lies in storage.
    changeStored(turn, type, price->objectDefinitionId(), 0, 1, owner);
    if (forGems) {
        addStoredForGems(turn, type, price->objectDefinitionId(), 1, owner);
    }
    addXp(turn, world, price->buyXp());
}

void placeFromStorage(const Turn& turn, const World& world) {
    const Value station = findStation(turn, textParam(turn.params, "station_id"));
    const std::string type = buildableType(turn.params);
    const std::string defId = textParam(turn.params, "def_id");
    placeOnStation(turn, world, station, type, defId);
    // The copy was owned already, so the total stays and just the stored count drops by one.
    changeStored(turn, type, defId, -1, 0, stationOwner(station));
}

// Changes the item where it lies. A flag keeps the y of 0 it was placed with, and a decoration
// moved without a "z_index" goes back to 0.
void move(const Turn& turn) {
    const Value station = findStation(turn, textParam(turn.params, "station_id"));
    const std::string type = buildableType(turn.params);
    const Value item = findBuildable(station, type, textParam(turn.params, "id"));
    item.set("x", intParam(turn.params, "x"));
    if (type != ObjectType::FLAG) {
        item.set("y", intParam(turn.params, "y"));
    }
    if (type == ObjectType::DECORATION) {
        item.set("z_index", intParam(turn.params, "z_index", 0));
    }
}

// Shifts several items of one type sideways: "items" maps each id to its new x, so {"12": 340}
// puts item 12 at x 340 and leaves its y and z_index alone.
void moveMany(const Turn& turn) {
    const Value station = findStation(turn, textParam(turn.params, "station_id"));
    const std::string type = buildableType(turn.params);
    if (!turn.params["items"].isMap()) {
        fail("The task has no map of \"items\".");
    }
    for (const auto& [id, x] : turn.params["items"].entries()) {
        if (!x.isNumber()) {
            fail("The new place of {} is no number.", id);
        }
        findBuildable(station, type, id).set("x", x.asInt64());
    }
}

/// Back into its owner's storage, listed there if it never was.
void store(const Turn& turn, const Value& station, const std::string& type, const std::string& id) {
    // Refused before removeBuildable, so the flag stays on the station.
    if (type == ObjectType::FLAG) {
        fail("A flag cannot be stored.");
    }
    const Value item = removeBuildable(station, type, id);
    const std::string owner = stationOwner(station);
    const std::string defId = item["def_id"].toText();
    // A listed definition already counts this copy in its total, so 1 and 0 are added; an unlisted
    // one, such as an item the station had from the start, gets 1 and 1. Adding 1 to the total in
    // both cases would count a bought copy twice.
    const bool isListed = storageOf(turn, owner)[type][defId].isMap();
    changeStored(turn, type, defId, 1, isListed ? 0 : 1, owner);
}

void storeOne(const Turn& turn) {
    const Value station = findStation(turn, textParam(turn.params, "station_id"));
    store(turn, station, buildableType(turn.params), textParam(turn.params, "id"));
}

// The ids come as comma-separated text, one field for each type. A field that is missing or is no
// text means no ids, and empty pieces are skipped, so "4,7," stores 4 and 7. Flags have no field
// here, as store refuses them.
void storeMany(const Turn& turn) {
    const Value station = findStation(turn, textParam(turn.params, "station_id"));
    for (const auto& [field, type] :
         {std::pair{"building_ids", ObjectType::BUILDING}, std::pair{"decoration_ids", ObjectType::DECORATION}}) {
        const std::string ids = turn.params[field].isText() ? turn.params[field].asText() : "";
        for (const std::string& id : text::split(ids, ",")) {
            if (!id.empty()) {
                store(turn, station, type, id);
            }
        }
    }
}

/// Pays the item's price in gold to the station's owner.
void sell(const Turn& turn, const World& world) {
    const Value station = findStation(turn, textParam(turn.params, "station_id"));
    const std::string type = buildableType(turn.params);
    const std::string owner = stationOwner(station);
    const Value item = removeBuildable(station, type, textParam(turn.params, "id"));
    const std::string defId = item["def_id"].toText();
    const auto definition = buildableDefinition(world, type, defId);
    // A copy that was never listed in storage was never counted, so there is no total to lower;
    // the gold is paid either way.
    if (storageOf(turn, owner)[type][defId].isMap()) {
        changeStored(turn, type, defId, 0, -1, owner);
    }
    changeMaterial(turn, world, game::MaterialId::GOLD, definition->sellPrice(), owner);
}

// The flag is used up: it leaves the station and the total owned, without going back to storage
// and without any gold.
void expireFlag(const Turn& turn) {
    const Value station = findStation(turn, textParam(turn.params, "station_id"));
    const Value flag = removeBuildable(station, ObjectType::FLAG, textParam(turn.params, "flag_id"));
    const std::string defId = flag["def_id"].toText();
    if (storageOf(turn)[ObjectType::FLAG][defId].isMap()) {
        changeStored(turn, ObjectType::FLAG, defId, 0, -1);
    }
}

} // namespace

void placeOnStation(const Turn& turn, const World& world, const Value& station, const std::string& type,
                    const std::string& defId) {
    const std::string id = textParam(turn.params, "id");
    const auto definition = buildableDefinition(world, type, defId);
    const Value items = stationItems(station, type);
    // findBuildable reports a missing item by throwing RuleFailure, which here is the good case:
    // the id is free. Other exceptions still pass through.
    const auto taken = [&] {
        try {
            findBuildable(station, type, id);
            return true;
        } catch (const RuleFailure&) {
            return false;
        }
    };
    if (taken()) {
        fail("Station {} has a {} {} already.", station["id"].toText(), type, id);
    }
    const Value item = Value::map({{"id", id}, {"def_id", defId}, {"x", intParam(turn.params, "x")}});
    if (type == ObjectType::FLAG) {
        // Flag times are whole seconds, rounded up: placed at 1500 ms with a lifetime of 60, a
        // flag gets place_time 2 and valid_until 62.
        const auto placed = static_cast<std::int64_t>(std::ceil(static_cast<double>(turn.timeMs) / 1000));
        item.set("y", 0);
        item.set("place_time", placed);
        item.set("valid_until", placed + cast<game::FlagDefinition>(definition)->lifeTime());
    } else {
        item.set("y", intParam(turn.params, "y"));
    }
    if (type == ObjectType::DECORATION) {
        item.set("z_index", intParam(turn.params, "z_index", 0));
    }
    // A station keeps a type's items either as a map by id or as a list, and the new item follows
    // the form that is there.
    if (items.isMap()) {
        items.set(id, item);
    } else {
        items.push(item);
    }
}

// The result is the key under which storage and materials are kept: PLAYER, or the contractor's
// definition id. A station of any other type fails, so nothing is booked to an unknown owner.
std::string stationOwner(const Value& station) {
    const std::string type = station["type"].toText();
    if (type == "player") {
        return PLAYER;
    }
    if (type == "contractor") {
        return station["contractor_def_id"].toText();
    }
    fail("Nothing on station {} belongs to anyone.", station["id"].toText());
}

// The lambdas copy the shared pointer, so the world lives as long as the rules do. The
// contractors' quest counting looks up the buying, placing, selling and storing rules by these
// same names; a rule renamed here alone would stop counting there.
void addBuildableRules(Rules& rules, const std::shared_ptr<const World>& world) {
    rules["shop/buy_and_place_to_station"] = [world](const Turn& turn) { buyAndPlace(turn, *world); };
    rules["station/place_object"] = [world](const Turn& turn) { placeFromStorage(turn, *world); };
    rules["station/move_station_object"] = move;
    rules["station/move_station_objects"] = moveMany;
    rules["station/move_object_to_storage"] = storeOne;
    rules["station/move_objects_to_storage"] = storeMany;
    rules["station/sell_station_object"] = [world](const Turn& turn) { sell(turn, *world); };
    rules["station/flag_expired"] = expireFlag;
}

} // namespace duzeva::devserver
