/*
 * Keeps the chests that wait at the player's station and at friends' stations, and pays out their
 * rewards when they are opened. All of them lie in one section by id, and a chest's "station"
 * field tells whose it is. Rewards are drawn up when a chest is made and stored with it, so a
 * level gained while it waits does not change them. Opening the player's chest removes it and
 * places the next one, while a friend's chest is made when chestsAtFriend is asked for that
 * friend's chests and finds none.
 */
#include "devserver/rules/ServerFeatures.h"

#include "devserver/rules/Rewards.h"
#include "devserver/rules/RuleKit.h"
#include "game/core/MaterialId.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/definitions/ChestDefinition.h"

namespace duzeva::devserver {

namespace {

using game::ObjectType;

/// The initial data's chests, by id: those of the player's station, and those at friends' stations.
constexpr const char* CHESTS = "chest";
/// How long after the last one the next chest of the player comes down.
constexpr std::int64_t NEXT_CHEST_AFTER_S = 20 * 60;

Value chests(const Turn& turn) {
    return sectionOf(turn, CHESTS);
}

// A chest's station is either this fixed word or a friend's id.
bool isPlayers(const Value& chest) {
    return chest["station"].toText() == ObjectType::PLAYER;
}

/// A better chest holds more: gold and experience by its kind and the player's level, and the best a whistle.
Value chestRewards(std::size_t kind, int level) {
    const auto reward = [](const Reward& reward) {
        const Value entry = reward.toValue();
        entry.set("badge", "");
        return entry;
    };
    // The kind is a position in the list of chest definitions, so their order decides which chest
    // is better. At level 4 the first kind gives 1 * (50 + 40) = 90 gold and 9 experience; the
    // third gives 270 and 27, and a whistle.
    const auto grade = static_cast<std::int64_t>(kind) + 1;
    const Value rewards = Value::list({
        reward({ObjectType::MATERIAL, game::MaterialId::GOLD, grade * (50 + 10 * level)}),
        reward({ObjectType::XP, ObjectType::XP, grade * (5 + level)}),
    });
    if (grade >= 3) {
        rewards.push(reward({ObjectType::WHISTLE, ObjectType::WHISTLE, 1}));
    }
    return rewards;
}

// The chest returned is the stored one, not a copy, so what a caller sets on it stays in the
// section.
Value requireChest(const Turn& turn, const std::string& id) {
    const Value chest = chests(turn)[id];
    if (!chest.isMap()) {
        fail("There is no chest {}.", id);
    }
    return chest;
}

/// A chest is opened once it has come down, and its rewards go to the player.
void openChest(const Turn& turn, const World& world, const Value& chest) {
    const std::string id = chest["chest_id"].toText();
    // The spawn time is in seconds and the turn's in milliseconds: a chest due at 1200 opens from
    // 1200000 ms on, that moment included.
    if (chest["spawn_time"].asDouble() * 1000 > static_cast<double>(turn.timeMs)) {
        fail("Chest {} has not come down yet.", id);
    }
    for (const Value& entry : chest["reward"].items()) {
        const Reward reward = Reward::fromValue(entry);
        // What grantReward does not hand out itself goes into the player's storage, raising both
        // the stored count and the total.
        if (!grantReward(turn, world, reward)) {
            changeStored(turn, reward.type, reward.definitionId, reward.amount, reward.amount);
        }
    }
    chests(turn).remove(id);
}

void openAtStation(const Turn& turn, const World& world) {
    const Value chest = requireChest(turn, textParam(turn.params, "chest_id"));
    if (!isPlayers(chest)) {
        fail("Chest {} is at a friend's station.", chest["chest_id"].toText());
    }
    openChest(turn, world, chest);
    // Has to follow openChest: placeNextChest does nothing while a chest of the player's is left,
    // and the opened one has just been removed. For the same reason the answer below holds exactly
    // one chest, the new one.
    if (placeNextChest(turn, world)) {
        const Value placed = Value::map();
        for (const auto& [id, waiting] : chests(turn).entries()) {
            if (isPlayers(waiting)) {
                placed.set(id, waiting);
            }
        }
        turn.addResult(game::ModuleName::CHEST, Value::map({{"generate_at_station", placed}}));
    }
}

void openAtFriend(const Turn& turn, const World& world) {
    const Value chest = requireChest(turn, textParam(turn.params, "chest_id"));
    if (isPlayers(chest)) {
        fail("Chest {} is at the player's station.", chest["chest_id"].toText());
    }
    const std::string friendId = textParam(turn.params, "friend_id");
    // The friend named in the request has to be the one the chest was made for.
    if (chest["station"].toText() != friendId) {
        fail("Chest {} is not at the station of friend {}.", chest["chest_id"].toText(), friendId);
    }
    openChest(turn, world, chest);
}

// Just a note on the record: openChest goes by the spawn time and does not look at it.
void noteComeDown(const Turn& turn) {
    requireChest(turn, textParam(turn.params, "chest_id")).set("spawned", true);
}

} // namespace

// Keeps the player to one waiting chest at a time. Returns false, changing nothing, when one is
// there already or the game defines no chests.
bool placeNextChest(const Turn& turn, const World& world) {
    for (const auto& [id, chest] : chests(turn).entries()) {
        if (isPlayers(chest)) {
            return false;
        }
    }
    const auto kinds = world.definitions->getAll<game::ChestDefinition>();
    if (kinds.empty()) {
        return false;
    }
    std::mt19937 dice = diceFor(turn, CHESTS);
    // Each kind is equally likely. The upper bound is inclusive, and with no kinds the size less
    // one would wrap around, hence the check for an empty list above.
    const std::size_t kind = std::uniform_int_distribution<std::size_t>(0, kinds.size() - 1)(dice);
    const std::string id = nextServerId(turn);
    chests(turn).set(id, Value::map({
                             {"chest_id", id},
                             {"spawn_time", turn.timeMs / 1000 + NEXT_CHEST_AFTER_S},
                             {"def_id", kinds[kind]->id()},
                             {"station", ObjectType::PLAYER},
                             {"reward", chestRewards(kind, playerLevel(turn))},
                         }));
    return true;
}

// Returns the friend's chests by id, making one of the given kind if there are none. A chest that
// still waits is returned as it is, whatever kind is asked for; an unknown kind makes no chest.
Value chestsAtFriend(const Turn& turn, const World& world, const std::string& friendId, const std::string& kind) {
    const Value placed = Value::map();
    for (const auto& [id, chest] : chests(turn).entries()) {
        if (chest["station"].toText() == friendId) {
            placed.set(id, chest);
        }
    }
    const auto kinds = world.definitions->getAll<game::ChestDefinition>();
    const auto known = std::ranges::find_if(kinds, [&](const auto& definition) { return definition->id() == kind; });
    if (placed.size() > 0 || known == kinds.end()) {
        return placed;
    }
    const std::string id = nextServerId(turn);
    const Value chest = Value::map({
        {"chest_id", id},
        // It stands there already when the player arrives.
        {"spawn_time", turn.timeMs / 1000 - 1},
        {"def_id", kind},
        {"station", friendId},
        {"reward", chestRewards(static_cast<std::size_t>(known - kinds.begin()), playerLevel(turn))},
    });
    // Stored as well as returned, so that openAtFriend can find it by its id later.
    chests(turn).set(id, chest);
    placed.set(id, chest);
    return placed;
}

void addChestRules(Rules& rules, const std::shared_ptr<const World>& world) {
    addRule(rules, "chest/spawn_at_station", noteComeDown);
    addRule(rules, "chest/click_out_station", [world](const Turn& turn) { openAtStation(turn, *world); });
    addRule(rules, "chest/click_out_friend", [world](const Turn& turn) { openAtFriend(turn, *world); });
}

} // namespace duzeva::devserver
