/*
 * Sells the mystery depots and further stations of the shop, and tells the client what came of
 * each purchase in a result of the shop module. A depot purchase resolves the price to a depot and
 * a count, checks the room, takes the payment and then makes one weighted draw per depot, granting
 * each to the owner of the storage. A station purchase pays, records the extension through
 * gainExtension and builds a new entry in the station section, modelled on one that the player
 * has. The rules share ownership of the world, so its definitions live as long as they do.
 */
#include "devserver/rules/ServerFeatures.h"

#include "devserver/rules/Purchases.h"
#include "devserver/rules/Rewards.h"
#include "devserver/rules/RuleKit.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/definitions/BulkDefinition.h"
#include "game/definitions/ExtensionDefinition2.h"
#include "game/definitions/MysteryDepotDefinition.h"
#include "game/definitions/PriceDefinition.h"
#include "game/model/station/ExtensionData.h"
#include "game/model/station/StationType.h"
#include "game/model/storage/StorageHelper.h"
#include "game/model/storage/StorageVO.h"
#include "runtime/Number.h"

#include <algorithm>

namespace duzeva::devserver {

namespace {

using game::ObjectType;

/// The kind of extension that gives the player a further station.
constexpr const char* ADD_STATION = "add_station";

/// Which mystery depot a price sells, and how many of it: one, or as many as its bulk pack holds.
std::pair<std::string, int> depotsOf(const World& world, const game::PriceDefinition& price) {
    const std::string& type = price.objectDefinitionType();
    if (type == ObjectType::MYSTERY_DEPOT) {
        return {price.objectDefinitionId(), 1};
    }
    if (type == ObjectType::BULK) {
        const auto bulk = findDefinition<game::BulkDefinition>(world, price.objectDefinitionId());
        const auto item = bulk->getBulkItem();
        // hasBulkIdem() is asked before the item is looked into, so a pack without an item falls
        // through to the failure below, as does a pack of anything else.
        if (bulk->hasBulkIdem() && item->objectTypeId() == ObjectType::MYSTERY_DEPOT) {
            return {item->id(), bulk->getAmount()};
        }
    }
    fail("Price {} sells no mystery depot.", price.id());
}

/// Draws one row of the depot's content, each as likely as its chance says.
Ref<game::MysteryDepotContentDefinition> drawContent(const World& world, const std::string& depotId,
                                                     std::mt19937& dice) {
    std::vector<Ref<game::MysteryDepotContentDefinition>> rows;
    std::vector<int> chances;
    for (const auto& row : world.definitions->getAll<game::MysteryDepotContentDefinition>()) {
        // Rows and chances grow together, so the index that the distribution picks is also the
        // index of the row. The chances are weights and need not add up to 100: chances of 1 and 3
        // come up 25% and 75% of the time.
        if (row->mysteryDepotId() == depotId && row->chance() > 0) {
            rows.push_back(row);
            chances.push_back(row->chance());
        }
    }
    // With no weights the distribution would still yield index 0, which lies past the end of an
    // empty list.
    if (rows.empty()) {
        fail("Mystery depot {} holds nothing.", depotId);
    }
    std::discrete_distribution<std::size_t> pick(chances.begin(), chances.end());
    return rows[pick(dice)];
}

/// Gives an owner what a depot held: items into its storage, materials to its balance. Like the client, the server
/// keeps nothing of another kind.
void grantContent(const Turn& turn, const World& world, const Reward& reward, const std::string& owner) {
    if (reward.type == ObjectType::MATERIAL) {
        changeMaterial(turn, world, reward.definitionId, static_cast<double>(reward.amount), owner);
    } else if (isStoredType(reward.type)) {
        if (!world.definitions->hasDefinition(reward.type, reward.definitionId)) {
            fail("There is no {} {}.", reward.type, reward.definitionId);
        }
        changeStored(turn, reward.type, reward.definitionId, reward.amount, reward.amount, owner);
        // A locomotive drawn joins the museum, and the answer tells the client so when it is new there.
        addRewardToMuseum(turn, world, reward.type, reward.definitionId);
    }
}

void buyMysteryDepot(const Turn& turn, const World& world, const std::string& action) {
    const auto price = findDefinition<game::PriceDefinition>(world, textParam(turn.params, "price_id"));
    const std::string owner = textParam(turn.params, "storage_id");
    const auto [depotId, count] = depotsOf(world, *price);
    // What a depot draws takes room as the client counts it, whatever the depot cost: a place for each depot.
    const auto storage = game::StorageVO::parseFromJSON(storageOf(turn, owner), world.definitions.get());
    // This stands before the payment, so a refusal costs nothing. The draws are not known yet,
    // hence a place for each: a pack of 5 with 4 free places is refused.
    if (game::StorageHelper::depotDrawsIntoStorage(*world.definitions, depotId) && storage->freeRoom() < count) {
        fail("The storage of {} has no free place for each of the mystery depots bought ({}).", owner, count);
    }
    // The price covers the whole pack, so it is paid once, and its experience is added once,
    // whatever the count. Gems come from the player even when the storage is a contractor's.
    payPrice(turn, world, *price, 1, owner, true);
    addXp(turn, world, price->buyXp());

    // Made once, outside the loop, so that the depots of a pack take successive numbers from one
    // sequence.
    std::mt19937 dice = diceFor(turn, action);
    const Value rewards = Value::list();
    for (int drawn = 0; drawn < count; ++drawn) {
        const auto row = drawContent(world, depotId, dice);
        const Reward reward{row->objectType(), row->objectDefId(), row->amount()};
        grantContent(turn, world, reward, owner);
        rewards.push(reward.toValue());
    }
    // The depot's own id is named here, also when the price sold a pack of it. The time is in
    // whole seconds: 1500999 ms becomes 1500.
    const Value bought = Value::map({
        {"timestamp", turn.timeMs / 1000},
        {"price_object_def_id", depotId},
        {"rewards", rewards},
    });
    turn.addResult(game::ModuleName::SHOP, Value::map({{action, bought}}));
}

/// The next station is shaped like the player's first, and stands empty.
Value newStation(const Turn& turn, const game::ExtensionData& extension) {
    const Value stations = turn.sections[ObjectType::STATION];
    if (!stations.isMap()) {
        fail("The player has no stations.");
    }
    std::int64_t lastId = 0;
    int playerStations = 0;
    Value first;
    for (const auto& [id, station] : stations.entries()) {
        // Stations of every type count here, since they share the section's ids. With "1", "2" and
        // "7" held, the new id is "8", so a gap is not filled; an id that is no number counts as
        // 0.
        lastId = std::max(lastId, parseInt(std::string(id)).value_or(0));
        if (station["type"].toText() == game::StationType::PLAYER) {
            ++playerStations;
            // The first player station found serves as the model until one marked as main replaces
            // it.
            first = first.isNull() || station["is_main"] == true ? station : first;
        }
    }
    if (first.isNull()) {
        fail("The player has no station to shape the new one on.");
    }
    // An index set on the extension wins. Otherwise the new station comes after those counted:
    // with two player stations it gets 3.
    const int index = extension.def()->stationIndex() > 0 ? extension.def()->stationIndex() : playerStations + 1;
    const std::string id = std::to_string(lastId + 1);
    const Value station =
        Value::map({{"type", game::StationType::PLAYER}, {"id", id}, {"is_main", false}, {"station_index", index}});
    for (const char* shape : {"width", "buildline_count", "rail_count", "maglev_rail_count", "hyperloop_rail_count",
                              "theme", "day_part", "weather"}) {
        station.set(shape, first[shape]);
    }
    // The empty containers differ by kind: buildings and decorations are lists, blockers and flags
    // are maps.
    station.set(ObjectType::BUILDING, Value::list());
    station.set(ObjectType::DECORATION, Value::list());
    station.set(ObjectType::BLOCKER, Value::map());
    station.set(ObjectType::FLAG, Value::map());
    stations.set(id, station);
    return station;
}

// Takes no storage_id: the station is paid for and held by the player. Both checks on what the
// price sells come before the payment.
void buyStation(const Turn& turn, const World& world) {
    const auto price = findDefinition<game::PriceDefinition>(world, textParam(turn.params, "price_id"));
    if (price->objectDefinitionType() != ObjectType::EXTENSION) {
        fail("Price {} sells no extension.", price->id());
    }
    const auto extension = extensionOfOldId(world, price->objectDefinitionId());
    if (!extension->def()->isAffecting(ADD_STATION)) {
        fail("Extension {} adds no station.", price->objectDefinitionId());
    }
    payPrice(turn, world, *price, 1, PLAYER, true);
    addXp(turn, world, price->buyXp());
    // applyEffect has no case for "add_station", so the station itself is built by newStation.
    // Going first, gainExtension has already applied any other effects of the extension to the
    // station that newStation copies.
    gainExtension(turn, world, PLAYER, *extension);
    const Value station = newStation(turn, *extension);
    const Value bought = Value::map({{ObjectType::STATION, Value::map({{station["id"].asText(), station}})}});
    turn.addResult(game::ModuleName::SHOP, Value::map({{"buy_station", bought}}));
}

} // namespace

void addShopDrawRules(Rules& rules, const std::shared_ptr<const World>& world) {
    // Both actions run the same code and differ only in the key of the answer. The price, not the
    // action, decides whether one depot or a pack is sold. The lambda may keep the pointer because
    // it points to a string literal.
    for (const char* action : {"buy_mystery_depot", "buy_mystery_depot_in_bulk"}) {
        addRule(rules, fmt::format("shop/{}", action),
                [world, action](const Turn& turn) { buyMysteryDepot(turn, *world, action); });
    }
    addRule(rules, "shop/buy_station", [world](const Turn& turn) { buyStation(turn, *world); });
}

} // namespace duzeva::devserver
