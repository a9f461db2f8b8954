/*
 * Runs the shop's plain purchases and sales, the exchange of leftover event materials and the
 * choice of a station's look. A purchase goes from the price definition through payPrice to either
 * the storage or gainExtension, which records the extension under its owner and applies its
 * effects to the storage, station and train sections. Sales go the other way, from storage or
 * balance to gold. The price and extension helpers outside the unnamed namespaces also serve the
 * station and depot purchases. What changes is kept in the turn's sections; the world is only
 * read.
 */
#include "devserver/rules/Purchases.h"
#include "devserver/rules/Rewards.h"
#include "devserver/rules/RuleKit.h"
#include "devserver/rules/RuleSets.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/definitions/BulkDefinition.h"
#include "game/definitions/ExtensionDefinition2.h"
#include "game/definitions/ISellableDefinition.h"
#include "game/definitions/MaterialDefinition.h"
#include "game/definitions/PriceDefinition.h"
#include "game/model/station/ExtensionData.h"
#include "runtime/Number.h"

#include <cmath>
#include <initializer_list>

namespace duzeva::devserver {

namespace {

using game::ObjectType;

// The left side is a std::string, so this compares characters and not pointers.
bool isOneOf(const std::string& kind, std::initializer_list<const char*> kinds) {
    return std::ranges::any_of(kinds, [&](const char* candidate) { return kind == candidate; });
}

// Text that is no number counts as 0, so an effect without a numeric value adds nothing instead of
// failing the turn.
int number(const std::string& text) {
    return static_cast<int>(parseInt(text).value_or(0));
}

/// What the player's discounts leave of a price: extensions lower buildings and flags.
double priceMultiplier(const Turn& turn, const World& world, const std::string& objectType) {
    const char* discount = objectType == ObjectType::BUILDING ? "building_discount"
                           : objectType == ObjectType::FLAG   ? "flag_discount"
                                                              : nullptr;
    // The discount is a percentage: 15 leaves 0.85 of the price. Dividing by 100.0 matters, since
    // a whole-number division would turn 15 into 0 and lose the discount. Other kinds keep the
    // full price.
    return discount ? 1 - extensionsOf(turn, world)->getIntValue(discount) / 100.0 : 1;
}

} // namespace

/// The extension at the level that a price names by its old id.
Ref<game::ExtensionData> findExtensionOfOldId(const World& world, const std::string& oldId) {
    // An old id stands for a definition and a level together, so each level from 1 to the last is
    // compared. The first match wins, and null means that no level bears the id.
    for (const auto& definition : world.definitions->getAll<game::ExtensionDefinition2>()) {
        for (int level = 1; level <= definition->numLevels(); ++level) {
            if (definition->getOldDefId(level) == oldId) {
                return make<game::ExtensionData>(definition, level);
            }
        }
    }
    return nullptr;
}

// The form for callers that cannot go on without the extension: it fails where
// findExtensionOfOldId gives null, so they need no check of their own.
Ref<game::ExtensionData> extensionOfOldId(const World& world, const std::string& oldId) {
    if (auto extension = findExtensionOfOldId(world, oldId)) {
        return extension;
    }
    fail("There is no extension {}.", oldId);
}

namespace {

// A missing field, or one that holds something other than a number, reads as 0. Through this,
// increment can also start a counter that the record does not have yet.
Value numberField(const Value& record, const char* name) {
    return record[name].isNumber() ? record[name] : Value(0);
}

void increment(const Value& record, const char* name, int value) {
    record.set(name, numberField(record, name).asInt64() + value);
}

// Gives the key that an owner goes by elsewhere: PLAYER, or the contractor's definition id. A
// station of another type yields empty text.
std::string ownerOrNone(const Value& station) {
    const Value& type = station["type"];
    if (type == Value("player")) {
        return PLAYER;
    }
    return type == Value("contractor") ? station["contractor_def_id"].toText() : std::string();
}

/// The player's stations, or the one of a contractor.
std::vector<Value> stationsOf(const Turn& turn, const std::string& owner) {
    std::vector<Value> stations;
    // Both sections are searched for either kind of owner, because the type inside the station
    // decides whose it is, not the section that it lies in.
    for (const char* section : {"station", "contractor_station"}) {
        for (const auto& [id, station] : turn.sections[section].entries()) {
            if (station.isMap() && ownerOrNone(station) == owner) {
                stations.push_back(station);
            }
        }
    }
    return stations;
}

/// What a gained extension does to what its owner holds, as the client applies it.
void applyEffect(const Turn& turn, const std::string& owner, const std::string& kind,
                 const game::ExtensionData& extension) {
    // A kind without a branch below, such as "add_station", changes nothing here. The train slots
    // and acceptors are raised for the player only.
    const bool players = owner == PLAYER;
    const int value = number(extension.getValue());
    const int stationIndex = extension.def()->stationIndex();
    // An extension for build lines reaches only the player's station with the same index, where a
    // missing index counts as 0. A contractor's stations all pass.
    const auto indexed = [&](const Value& station) {
        return !players || numberField(station, "station_index").asInt() == stationIndex;
    };
    if (isOneOf(kind, {"storage_size", "storage_size_bonus"})) {
        increment(storageOf(turn, owner), "capacity", value);
    } else if (isOneOf(kind, {"buildline_width", "buildline_width_1", "buildline_width_2", "buildline_width_3"})) {
        for (const Value& station : stationsOf(turn, owner)) {
            if (!indexed(station)) {
                continue;
            }
            // The player's width grows by the value, so 20 with a value of 4 becomes 24, and
            // applying it twice would give 28. A contractor's width is replaced by the final
            // value, whatever it was.
            if (players) {
                increment(station, "width", value);
            } else {
                station.set("width", number(extension.getFinalValue()));
            }
        }
    } else if (isOneOf(kind, {"buildline_count", "buildline_count_1", "buildline_count_2", "buildline_count_3"})) {
        for (const Value& station : stationsOf(turn, owner)) {
            if (indexed(station)) {
                increment(station, "buildline_count", value);
            }
        }
    } else if (isOneOf(kind, {"rail_count", "maglev_rail_count", "hyperloop_rail_count"})) {
        // Rails go to all stations of the owner, without regard to the index. The kind is also the
        // name of the field.
        for (const Value& station : stationsOf(turn, owner)) {
            increment(station, kind.c_str(), value);
        }
    } else if (players &&
               isOneOf(kind, {"train_slots_count_depot", "train_slots_count_local", "train_slots_count_it"})) {
        increment(sectionOf(turn, "trains_player"), kind.c_str(), value);
    } else if (players && isOneOf(kind, {"train_slots_count_depot_bonus", "train_slots_count_local_bonus",
                                         "train_slots_count_it_bonus"})) {
        // A bonus raises the same counter as the plain kind, so the suffix is cut off:
        // "train_slots_count_it_bonus" becomes "train_slots_count_it".
        const std::string base = kind.substr(0, kind.size() - std::string_view("_bonus").size());
        increment(sectionOf(turn, "trains_player"), base.c_str(), value);
    } else if (players && kind == "int_train_acceptors") {
        increment(sectionOf(turn, "trains_player"), "int_train_acceptors", value);
    }
}

/// The refit back to classic tracks takes the owner's first hyperloop refit down a level, as the client does. The
/// client reads the refit from the extensions at its start, so the stations keep their rails as they are.
void undoHyperloopRefit(const Turn& turn, const World& world, const std::string& owner, const Value& owned) {
    const auto& refits =
        extensionsOf(turn, world, owner)->getExtensionsAffecting(game::ExtensionAffecting::HYPERLOOP_REFIT);
    if (refits.empty()) {
        fail("{} holds no hyperloop refit to undo.", owner);
    }
    const game::ExtensionData& refit = *refits.front();
    // There is no level below 1, so a refit at level 1 is taken out altogether, while one at level
    // 3 is written back as 2.
    if (refit.level() <= 1) {
        owned.remove(refit.newId());
    } else {
        owned.set(refit.newId(), refit.level() - 1);
    }
}

} // namespace

/// Adds the extension to what the owner holds; what it was not held at that level applies its effects.
void gainExtension(const Turn& turn, const World& world, const std::string& owner,
                   const game::ExtensionData& extension) {
    const Value owners = sectionOf(turn, ObjectType::EXTENSION2);
    Value held = owners[owner];
    // An owner without extensions has no maps yet. They are created and put into the section
    // first, so that the level written below ends up there.
    if (!held.isMap()) {
        held = Value::map();
        owners.set(owner, held);
    }
    Value owned = held["owned_extension"];
    if (!owned.isMap()) {
        owned = Value::map();
        held.set("owned_extension", owned);
    }
    // The refit back is not recorded as held itself. It only lowers the hyperloop refit, so it
    // must return before the level is stored and the effects are applied.
    if (extension.def()->isAffecting(game::ExtensionAffecting::RAIL_REFIT)) {
        undoHyperloopRefit(turn, world, owner, owned);
        return;
    }
    // Effects are mostly additions, so a level already reached must not apply them again. With
    // level 3 held, gaining 2 or 3 changes nothing; gaining 4 stores 4 and applies that level's
    // effects once.
    const Value& level = owned[extension.newId()];
    if (level.isNumber() && level.asInt() >= extension.level()) {
        return;
    }
    owned.set(extension.newId(), extension.level());
    for (const std::string& kind : extension.def()->affecting()) {
        applyEffect(turn, owner, kind, extension);
    }
}

namespace {

/// An item, a pack of items or an extension, bought into an owner's storage.
void buyToStorage(const Turn& turn, const World& world, int copies) {
    const std::string owner = textParam(turn.params, "storage_id");
    const auto price = findDefinition<game::PriceDefinition>(world, textParam(turn.params, "price_id"));
    const std::string& type = price->objectDefinitionType();
    // A negative count would turn the payment around: the price times -2, subtracted, is a credit
    // to the buyer.
    if (copies < 1) {
        fail("Nothing is bought with an amount of {}.", copies);
    }
    // Further down, a pack sets its own count and an extension is gained once, both without
    // looking at the copies. Two copies would be paid for and only one delivered.
    if (copies > 1 && (type == ObjectType::BULK || type == ObjectType::EXTENSION)) {
        fail("Price {} is bought once at a time.", price->id());
    }
    // The price comes from the owner of the storage, except for gems, which the player pays.
    payPrice(turn, world, *price, copies, owner, true);
    addXp(turn, world, price->buyXp() * copies);
    const bool forGems = paysInGems(world, *price);
    if (type == ObjectType::EXTENSION) {
        gainExtension(turn, world, owner, *extensionOfOldId(world, price->objectDefinitionId()));
        return;
    }
    std::string itemType = type;
    std::string itemId = price->objectDefinitionId();
    int count = copies;
    if (type == ObjectType::BULK) {
        const auto bulk = findDefinition<game::BulkDefinition>(world, itemId);
        if (!bulk->hasBulkIdem()) {
            return;
        }
        // From here on the pack's item stands in for what the price names: a pack of 10 is stored
        // as 10 of that item, not as one pack.
        itemType = bulk->getBulkItem()->objectTypeId();
        itemId = bulk->getBulkItem()->id();
        count = bulk->getAmount();
    } else if (!world.definitions->hasDefinition(type, itemId)) {
        fail("Price {} buys {} {}, which does not exist.", price->id(), type, itemId);
    }
    changeStored(turn, itemType, itemId, count, count, owner);
    // The item's type is tested and not the price's, so that a locomotive out of a pack joins the
    // museum too.
    if (itemType == ObjectType::LOCOMOTIVE) {
        addToMuseum(turn, world, itemId);
    }
    if (forGems) {
        addStoredForGems(turn, itemType, itemId, count, owner);
    }
}

// Sells from the storage named by the task, and the gold goes to that storage's owner, who need
// not be the player.
void sellFromStorage(const Turn& turn, const World& world) {
    const std::string owner = textParam(turn.params, "storage_id");
    const std::string type = textParam(turn.params, "type");
    const std::string defId = textParam(turn.params, "def_id");
    const std::int64_t amount = intParam(turn.params, "amount");
    // An object without a definition becomes null here, and so meets the same refusal as one that
    // has no selling price.
    const auto sellable = world.definitions->hasDefinition(type, defId)
                              ? as<game::ISellableDefinition>(world.definitions->getDefinition(type, defId))
                              : nullptr;
    if (!sellable) {
        fail("{} {} cannot be sold.", type, defId);
    }
    // A negative amount would run the sale backwards, adding items to the storage and taking gold
    // for them.
    if (amount < 1) {
        fail("Nothing is sold with an amount of {}.", amount);
    }
    changeStored(turn, type, defId, -amount, -amount, owner);
    changeMaterial(turn, world, game::MaterialId::GOLD, sellable->sellPrice() * static_cast<double>(amount), owner);
}

void sellMaterial(const Turn& turn, const World& world) {
    const std::string id = textParam(turn.params, "id");
    const auto material = findDefinition<game::MaterialDefinition>(world, id);
    const Value& amount = turn.params["amount"];
    // Written as a negated comparison so that NaN is refused as well; a test for "<= 0" would let
    // it through.
    if (!amount.isNumber() || !(amount.asDouble() > 0)) {
        fail("The task's \"amount\" is no amount to sell.");
    }
    changeMaterial(turn, world, id, -amount.asDouble());
    changeMaterial(turn, world, game::MaterialId::GOLD, material->price() * amount.asDouble());
}

/// Whether an event material's last window is over: what is left of it is then exchanged.
bool isEventOver(const World& world, const game::MaterialDefinition& material, std::int64_t timeMs) {
    const auto now = static_cast<double>(timeMs);
    bool hadWindow = false;
    for (const auto& window : world.definitions->getAll<game::MaterialDefinitionOverride>()) {
        if (window->id() != material.id()) {
            continue;
        }
        // One window that is open or still to come is enough to keep the material. With windows
        // ending at 100 and 300, it is not over at 200, but it is at 400.
        if (window->isValid(now) || window->endTime() > now) {
            return false;
        }
        hadWindow = true;
    }
    // A material without any window has no end to be past, so it is not exchanged.
    return hadWindow;
}

/// What is left of the materials of events that are over is exchanged for their compensation, so many for each one.
void compensateEventMaterials(const Turn& turn, const World& world) {
    for (const auto& material : world.definitions->getAll<game::MaterialDefinition>()) {
        const double left = materialAmount(turn, material->id());
        if (!material->isEvent() || left <= 0 || !isEventOver(world, *material, turn.timeMs)) {
            continue;
        }
        // The compensation is rounded down: 7 left at a ratio of 0.5 give 3. If that leaves 0,
        // nothing is granted, but the material is still cleared below.
        const Reward compensation{material->compensationDefType(), material->compensationDefId(),
                                  static_cast<std::int64_t>(std::floor(left * material->compensationRatio()))};
        if (compensation.amount > 0 && !grantReward(turn, world, compensation)) {
            fail("Event material {} is compensated with {} {}, which the player cannot hold.", material->id(),
                 compensation.type, compensation.definitionId);
        }
        // Clearing the whole balance is what keeps a second call from compensating the same
        // material again.
        changeMaterial(turn, world, material->id(), -left);
    }
}

/// A theme, day part or weather that the player chose in storage for a station.
void activateExtension(const Turn& turn, const World& world) {
    const Value station = findStation(turn, textParam(turn.params, "station_id"));
    const auto extension = extensionOfOldId(world, textParam(turn.params, "def_id"));
    // Each kind is both an effect of the extension and the name of the station's field that it
    // replaces. The first one that matches is set, and the others are not looked at.
    for (const char* kind : {"theme", "day_part", "weather"}) {
        if (extension->def()->isAffecting(kind)) {
            station.set(kind, extension->getValue());
            return;
        }
    }
    fail("Extension {} changes no look of a station.", extension->getOldDefId());
}

} // namespace

// Despite the name, a price in an event material counts as well. One such material among several
// is enough, so a price in gold and gems is paid in gems here.
bool paysInGems(const World& world, const game::PriceDefinition& price) {
    return std::ranges::any_of(price.getMaterialIds(), [&](const std::string& id) {
        if (id == game::MaterialId::GEM) {
            return true;
        }
        const auto material = world.definitions->get<game::MaterialDefinition>(id);
        return material && material->isEvent();
    });
}

// The discount depends on what the price sells, not on the material, so it applies alike to each
// material of a building's or flag's price.
double priceAmount(const Turn& turn, const World& world, const game::PriceDefinition& price,
                   const std::string& materialId) {
    return price.getMaterialAmount(materialId, priceMultiplier(turn, world, price.objectDefinitionType()));
}

// Takes each material of the price in turn, worked out for one copy and then multiplied. Three
// copies at 100 gold and 2 gems, bought for a contractor with gemsFromPlayer set, take 300 gold
// from the contractor and 6 gems from the player.
void payPrice(const Turn& turn, const World& world, const game::PriceDefinition& price, int copies,
              const std::string& owner, bool gemsFromPlayer) {
    for (const std::string& materialId : price.getMaterialIds()) {
        const bool isGem = materialId == game::MaterialId::GEM;
        const std::string& payer = gemsFromPlayer && isGem ? std::string(PLAYER) : owner;
        changeMaterial(turn, world, materialId, -priceAmount(turn, world, price, materialId) * copies, payer);
    }
}

void addShopRules(Rules& rules, const std::shared_ptr<const World>& world) {
    // This task buys exactly one copy and does not read an amount; only the next one takes the
    // number from the client, which buyToStorage then checks.
    rules["shop/buy_to_storage"] = [world](const Turn& turn) { buyToStorage(turn, *world, 1); };
    rules["shop/buy_more_to_storage"] = [world](const Turn& turn) {
        buyToStorage(turn, *world, static_cast<int>(intParam(turn.params, "amount")));
    };
    rules["shop/sell_object_from_storage"] = [world](const Turn& turn) { sellFromStorage(turn, *world); };
    rules["material/sell"] = [world](const Turn& turn) { sellMaterial(turn, *world); };
    rules["event_material/compensate"] = [world](const Turn& turn) { compensateEventMaterials(turn, *world); };
    rules["extension/set_station_active_extension"] = [world](const Turn& turn) { activateExtension(turn, *world); };
}

} // namespace duzeva::devserver
