#include "core/log/Logger.h"
#include "devserver/rules/Purchases.h"
#include "devserver/rules/Rewards.h"
#include "devserver/rules/RuleKit.h"
#include "devserver/rules/RuleSets.h"
#include "devserver/rules/ServerFeatures.h"
#include "devserver/rules/Upkeep.h"
#include "game/core/MaterialId.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/definitions/GiftDefinition.h"
#include "game/model/settings/GameSettingId.h"

#include <algorithm>
#include <ranges>

namespace duzeva::devserver {

namespace {

using game::ObjectType;

/// The player's gift box, by gift id, in the client's format, oldest first.
constexpr const char* GIFTS = "gift";
/// A gift that a friend sent back holds, beside the client's fields, when the server handed it out to the game, in
/// milliseconds. The gifts of a new player have none: the first login gives them all.
constexpr const char* HANDED_OUT_MS = "handed_out_ms";
/// The gifts that friends send back, by friend id: {"due": seconds, "object_def_type", "object_def_id",
/// "object_def_amount"}. The client never reads it.
constexpr const char* RETURNS = "gift_returns";
constexpr const char* FRIENDS = "friends";
/// A friend answers a gift with the same gift this long after.
constexpr std::int64_t RETURN_AFTER_S = 60;

std::int64_t seconds(const Turn& turn) {
    return turn.timeMs / 1000;
}

/// The gift of that id in the player's box, to be changed in place.
Value requireGift(const Turn& turn, const std::string& giftId) {
    const Value gift = turn.sections[GIFTS][giftId];
    if (!gift.isMap()) {
        fail("There is no gift {} in the box.", giftId);
    }
    return gift;
}

bool isGemGift(const Value& gift) {
    return gift["object_def_type"].toText() == ObjectType::MATERIAL &&
           gift["object_def_id"].toText() == game::MaterialId::GEM;
}

/// Credits a gift's material, or puts its items in storage.
void credit(const Turn& turn, const World& world, const Value& gift) {
    const std::string type = gift["object_def_type"].toText();
    const std::string defId = gift["object_def_id"].toText();
    const std::int64_t amount = gift["object_def_amount"].asInt64();
    if (type == ObjectType::MATERIAL) {
        changeMaterial(turn, world, defId, static_cast<double>(amount));
    } else {
        changeStored(turn, type, defId, amount, amount);
    }
}

/// Puts one item of a flag or building gift on one of the player's stations, where the task says, as an item from
/// storage is placed; it counts as held, never as stored.
void placeGift(const Turn& turn, const World& world, const Value& gift) {
    const std::string type = gift["object_def_type"].toText();
    if (type != ObjectType::FLAG && type != ObjectType::BUILDING) {
        fail("A gift of a {} cannot be placed.", type);
    }
    const Value station = findStation(turn, textParam(turn.params, "stationId"));
    if (stationOwner(station) != PLAYER) {
        fail("Station {} is not the player's.", station["id"].toText());
    }
    const std::string defId = gift["object_def_id"].toText();
    placeOnStation(turn, world, station, type, defId);
    changeStored(turn, type, defId, 0, 1);
}

void acceptGift(const Turn& turn, const World& world) {
    const std::string giftId = textParam(turn.params, "gift_id");
    const Value gift = requireGift(turn, giftId);
    if (turn.params["stationId"].isNull()) {
        credit(turn, world, gift);
    } else {
        placeGift(turn, world, gift);
    }
    turn.sections[GIFTS].remove(giftId);
}

void acceptList(const Turn& turn, const World& world) {
    const Value ids = turn.params["gift_ids"];
    if (!ids.isList()) {
        fail("The task has no list of \"gift_ids\".");
    }
    for (const Value& id : ids.items()) {
        const std::string giftId = id.toText();
        const Value gift = turn.sections[GIFTS][giftId];
        if (!gift.isMap()) {
            core::Logger::getLogger("devserver.GiftRules")->warn("There is no gift {0} to accept; skipped", {giftId});
            continue;
        }
        credit(turn, world, gift);
        turn.sections[GIFTS].remove(giftId);
    }
}

void rejectGift(const Turn& turn) {
    const std::string giftId = textParam(turn.params, "gift_id");
    requireGift(turn, giftId);
    turn.sections[GIFTS].remove(giftId);
}

/// The gems go to another friend; the player gains nothing.
void sendGems(const Turn& turn, const World& world) {
    const std::string giftId = textParam(turn.params, "gift_id");
    if (!isGemGift(requireGift(turn, giftId))) {
        fail("Gift {} is not one of gems, and cannot be passed on.", giftId);
    }
    requireFriend(turn, world, textParam(turn.params, "friend_id"));
    turn.sections[GIFTS].remove(giftId);
}

/// The player has looked at the gift box: the gifts that the game had been given by then are no longer new. One handed
/// out later, even by the answer to an earlier task of the same request, has not been shown yet.
void markViewed(const Turn& turn) {
    for (const Value& gift : sectionOf(turn, GIFTS).entries() | std::views::values) {
        if (!gift[HANDED_OUT_MS].isNull() && gift[HANDED_OUT_MS].asInt64() >= turn.timeMs) {
            continue;
        }
        gift.set("status", "viewed");
    }
}

/// Each friend gets the gift, and sends the same back a minute later, unless a gift of theirs waits already.
void sendGift(const Turn& turn, const World& world) {
    const std::string definitionId = textParam(turn.params, "gift_def_id");
    const auto definition = findDefinition<game::GiftDefinition>(world, definitionId);
    if (!definition->isEnabled()) {
        fail("Gift {} is not given any more.", definitionId);
    }
    const Value friendIds = turn.params["friend_ids"];
    if (!friendIds.isList()) {
        fail("The task has no list of \"friend_ids\".");
    }
    std::vector<Value> friends;
    for (const Value& id : friendIds.items()) {
        friends.push_back(requireFriend(turn, world, id.toText()));
    }
    const Value returns = sectionOf(turn, RETURNS);
    for (std::size_t i = 0; i < friends.size(); ++i) {
        friends[i].set("last_gift_sent", seconds(turn));
        const std::string friendId = friendIds.items()[i].toText();
        if (returns[friendId].isMap()) {
            continue;
        }
        returns.set(friendId, Value::map({{"due", seconds(turn) + RETURN_AFTER_S},
                                          {"object_def_type", definition->objectDefinitionType()},
                                          {"object_def_id", definition->objectDefinitionId()},
                                          {"object_def_amount", definition->amount()}}));
    }
}

int ordinaryGifts(const Value& box) {
    const auto gifts = box.entries() | std::views::values;
    return static_cast<int>(std::ranges::count_if(gifts, [](const Value& gift) { return !isGemGift(gift); }));
}

} // namespace

Value deliverReturnGifts(const Turn& turn, const World& world) {
    const Value delivered = Value::map();
    const Value returns = turn.sections[RETURNS];
    if (!returns.isMap()) {
        return delivered;
    }
    std::vector<std::pair<std::int64_t, std::string>> due;
    for (const auto& [friendId, gift] : returns.entries()) {
        if (gift["due"].asInt64() <= seconds(turn)) {
            due.emplace_back(gift["due"].asInt64(), friendId);
        }
    }
    std::ranges::sort(due);
    const Value box = sectionOf(turn, GIFTS);
    const int capacity = static_cast<int>(gameSetting(world, game::GameSettingId::DEFAULT_GIFT_BOX_CAPACITY));
    for (const auto& [dueS, friendId] : due) {
        const Value sender = turn.sections[FRIENDS][friendId];
        // A friend who has gone since sends nothing.
        if (!sender.isMap()) {
            returns.remove(friendId);
            continue;
        }
        if (ordinaryGifts(box) >= capacity) {
            break;
        }
        const Value waiting = returns[friendId];
        std::string giftId = nextServerId(turn);
        // The seeded gifts have ids of their own, which the counter may reach.
        while (box[giftId].isMap()) {
            giftId = nextServerId(turn);
        }
        const Value gift = Value::map({{"gift_id", giftId},
                                       {"friend_id", friendId},
                                       {"sent_time", dueS},
                                       {"object_def_type", waiting["object_def_type"]},
                                       {"object_def_id", waiting["object_def_id"]},
                                       {"object_def_amount", waiting["object_def_amount"]},
                                       {"status", "new"},
                                       {"can_resend", false},
                                       {HANDED_OUT_MS, turn.requestMs > 0 ? turn.requestMs : turn.timeMs}});
        box.set(giftId, gift);
        delivered.set(giftId, gift.deepCopy());
        sender.set("last_received_gift", dueS);
        returns.remove(friendId);
    }
    return delivered;
}

void addGiftUpkeep(Upkeep& upkeep, const std::shared_ptr<const World>& world) {
    upkeep.push_back({
        .afterLevels =
            [world](const UpkeepTurn& around, const Value&) {
                const Value delivered = deliverReturnGifts(around.turn, *world);
                if (delivered.size() > 0) {
                    around.turn.addResult(game::ModuleName::PLAYER, Value::map({{GIFTS, delivered}}));
                }
            },
    });
}

void addGiftRules(Rules& rules, const std::shared_ptr<const World>& world) {
    const auto with = [&](void (*rule)(const Turn&, const World&)) {
        return [world, rule](const Turn& turn) { rule(turn, *world); };
    };
    addRule(rules, "gift/accept_gift", with(acceptGift));
    addRule(rules, "gift/accept_list", with(acceptList));
    addRule(rules, "gift/reject_gift", rejectGift);
    addRule(rules, "gift/send_gems", with(sendGems));
    addRule(rules, "gift/view", markViewed);
    addRule(rules, "gift/send_gift", with(sendGift));
}

} // namespace duzeva::devserver
