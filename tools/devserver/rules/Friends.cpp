#include "devserver/rules/Rewards.h"
#include "devserver/rules/RuleKit.h"
#include "devserver/rules/ServerFeatures.h"
#include "game/core/MaterialId.h"
#include "game/core/ModuleName.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/train/TrainType.h"
#include "runtime/Text.h"

#include <algorithm>
#include <ranges>

namespace duzeva::devserver {

namespace {

using game::GameSettingId;
using game::MaterialId;

/// The player's friends, by id: what the client reads of them, and the player's own marks ("is_new",
/// "custom_list_mask").
constexpr const char* FRIENDS = "friends";
/// What the stand-in keeps of each friend's station, by friend id: the visitors it made ("visitors") and when the last
/// of them was collected ("collected_at", seconds).
constexpr const char* STATIONS = "friend_stations";
constexpr const char* HISTORY = "it_history";

/// After the last visitor has been collected, new ones come this long after.
constexpr std::int64_t NEW_VISITORS_AFTER_S = 4 * 60 * 60;
/// The profile's fields that the friends section carries.
constexpr const char* PROFILE_FIELDS[] = {"first_name", "last_name", "level",    "xp",         "is_mr_bill",
                                          "has_train",  "eras",      "quill_id", "facebook_id"};
constexpr int LARGEST_MASK = 7;

} // namespace

Value requireFriend(const Turn& turn, const World& world, const std::string& friendId) {
    const Value friendData = turn.sections[FRIENDS][friendId];
    if (!friendData.isMap() || !world.friends[friendId].isMap()) {
        fail("{} is not one of the player's friends.", friendId);
    }
    return friendData;
}

namespace {

Value stationState(const Turn& turn, const std::string& friendId) {
    const Value stations = sectionOf(turn, STATIONS);
    if (!stations[friendId].isMap()) {
        stations.set(friendId, Value::map({{"visitors", Value::map()}, {"collected_at", 0}}));
    }
    return stations[friendId];
}

std::vector<Value> uncollected(const Value& state) {
    std::vector<Value> waiting;
    for (const Value& visitor : state["visitors"].entries() | std::views::values) {
        if (visitor["is_clicked_out"] != Value(true)) {
            waiting.push_back(visitor);
        }
    }
    return waiting;
}

/// The sum of what the waiting visitors bring, as a map of amounts with "xp".
Value waitingLoad(const Value& state) {
    const Value sum = Value::map();
    for (const Value& visitor : uncollected(state)) {
        const auto load = game::MaterialsAndXpLoad::parseRawLoadObject(visitor["total_load"].toText());
        for (const auto& [id, amount] : load->getLoadDynamicMap().entries()) {
            sum.set(id, sum[id].isNumber() ? sum[id].asDouble() + amount.asDouble() : amount.asDouble());
        }
    }
    return sum;
}

/// The friends section tells what waits at the station, so that the list knows it at a login.
void noteSpawn(const Turn& turn, const std::string& friendId) {
    const Value friendData = turn.sections[FRIENDS][friendId];
    const std::string spawn = loadText(waitingLoad(stationState(turn, friendId)));
    if (spawn.empty()) {
        friendData.remove("npc_spawn");
    } else {
        friendData.set("npc_spawn", spawn);
    }
}

/// A friend's visitors come at the first visit, and again once all are collected and their time has come.
void makeVisitors(const Turn& turn, const World& world, const std::string& friendId) {
    const Value state = stationState(turn, friendId);
    const bool first = state["visitors"].size() == 0;
    const bool due =
        uncollected(state).empty() && turn.timeMs / 1000 - state["collected_at"].asInt64() >= NEW_VISITORS_AFTER_S;
    if (!first && !due) {
        return;
    }
    const Value visitors = Value::map();
    state.set("visitors", visitors);
    for (const Value& visitor : world.friends[friendId]["visitors"].items()) {
        const std::string id = nextServerId(turn);
        visitors.set(id, Value::map({
                             {"train_id", id},
                             {"train_type", game::TrainType::FRIEND_NPC},
                             {"friend_id", friendId},
                             {"locomotive_def_id", visitor["locomotive_def_id"]},
                             {"wagon_ids", visitor["wagon_ids"].deepCopy()},
                             {"total_load", visitor["total_load"]},
                             {"clickout_level", std::to_string(playerLevel(turn))},
                             {"is_clicked_out", false},
                         }));
    }
}

void collect(const Turn& turn, const World& world, const std::string& friendId, const Value& visitor) {
    changeLoad(turn, world, visitor["total_load"]);
    visitor.set("is_clicked_out", true);
    const Value state = stationState(turn, friendId);
    if (uncollected(state).empty()) {
        state.set("collected_at", turn.timeMs / 1000);
    }
}

void creditNewFriend(const Turn& turn, const World& world, const Value& friendData) {
    if (friendData["is_new"] != Value(true)) {
        return;
    }
    changeMaterial(turn, world, MaterialId::WOOD, gameSetting(world, GameSettingId::NEW_FRIEND_VISIT_WOOD));
    changeMaterial(turn, world, MaterialId::GOLD, gameSetting(world, GameSettingId::NEW_FRIEND_VISIT_GOLD));
    changeMaterial(turn, world, MaterialId::NAILS, gameSetting(world, GameSettingId::NEW_FRIEND_VISIT_NAILS));
    friendData.set("is_new", false);
}

void visit(const Turn& turn, const World& world) {
    const std::string friendId = textParam(turn.params, "friend_id");
    const Value friendData = requireFriend(turn, world, friendId);
    const Value content = world.friends[friendId];
    makeVisitors(turn, world, friendId);
    creditNewFriend(turn, world, friendData);
    noteSpawn(turn, friendId);

    const Value station = content["station"].deepCopy();
    const Value visitors = Value::map();
    for (const Value& visitor : uncollected(stationState(turn, friendId))) {
        visitors.set(visitor["train_id"].toText(), visitor.deepCopy());
    }
    std::vector<std::string> museum;
    for (const Value& id : content["museum"].items()) {
        museum.push_back(id.toText());
    }
    turn.addResult(game::ModuleName::FRIEND,
                   Value::map({{"visit", Value::map({
                                             {"friend_id", friendId},
                                             {"station", Value::map({{station["id"].toText(), station}})},
                                             {"train_npc", visitors},
                                             {"museum", text::join(museum, ",")},
                                         })}}));
    const Value chests = chestsAtFriend(turn, world, friendId, content["chest"].toText());
    turn.addResult(game::ModuleName::CHEST, Value::map({{"generate_at_friend", chests.deepCopy()}}));
}

void visitSummary(const Turn& turn, const World& world) {
    const std::string friendId = textParam(turn.params, "friend_id");
    requireFriend(turn, world, friendId);
    const Value state = stationState(turn, friendId);
    const Value locomotives = Value::list();
    for (const Value& visitor : uncollected(state)) {
        locomotives.push(visitor["locomotive_def_id"].toText());
    }
    turn.addResult(game::ModuleName::FRIEND,
                   Value::map({{"visit_summary", Value::map({
                                                     {"friend_id", friendId},
                                                     {"train_npc", waitingLoad(state)},
                                                     {"train_npc_locomotive_ids", locomotives},
                                                 })}}));
}

void clickOutVisitor(const Turn& turn, const World& world) {
    const std::string friendId = textParam(turn.params, "friend_id");
    const std::string trainId = textParam(turn.params, "train_id");
    requireFriend(turn, world, friendId);
    const Value visitor = stationState(turn, friendId)["visitors"][trainId];
    if (!visitor.isMap() || visitor["is_clicked_out"] == Value(true)) {
        fail("There is no train {} of friend {} to collect.", trainId, friendId);
    }
    collect(turn, world, friendId, visitor);
    noteSpawn(turn, friendId);
}

void collectSpawn(const Turn& turn, const World& world) {
    const std::string friendId = textParam(turn.params, "friend_id");
    requireFriend(turn, world, friendId);
    for (const Value& visitor : uncollected(stationState(turn, friendId))) {
        collect(turn, world, friendId, visitor);
    }
    noteSpawn(turn, friendId);
}

void setToCustomList(const Turn& turn, const World& world) {
    const std::string friendId = textParam(turn.params, "friend_id");
    const Value friendData = requireFriend(turn, world, friendId);
    const std::int64_t mask = intParam(turn.params, "custom_list_mask");
    if (mask < 0 || mask > LARGEST_MASK) {
        fail("A group mask runs from 0 to {}, not {}.", LARGEST_MASK, mask);
    }
    friendData.set("custom_list_mask", mask);
}

/// For each friend who sent the player an international train, when the latest arrived.
void senderList(const Turn& turn, const World& world) {
    const Value senders = Value::map();
    const Value history = turn.sections[HISTORY];
    for (const Value& entry : history.isList() ? history.items() : std::vector<Value>{}) {
        const std::string senderId = entry["sender_id"].toText();
        if (entry["sender_is_contractor"] == Value(true) || !turn.sections[FRIENDS][senderId].isMap() ||
            !world.friends[senderId].isMap()) {
            continue;
        }
        const std::int64_t arrival = static_cast<std::int64_t>(entry["arrival"].asDouble());
        if (!senders[senderId].isNumber() || senders[senderId].asInt64() < arrival) {
            senders.set(senderId, arrival);
        }
    }
    turn.addResult(game::ModuleName::FRIEND, Value::map({{"sender_list", senders}}));
}

/// Only a friend from the social network can be dropped; the seeded friends stay.
void removeFriend(const Turn& turn, const World& world) {
    const std::string friendId = textParam(turn.params, "friend_id");
    const Value friendData = requireFriend(turn, world, friendId);
    if (!friendData["facebook_id"].isText() || friendData["facebook_id"].asText().empty()) {
        fail("Friend {} did not come from the social network.", friendId);
    }
    turn.sections[FRIENDS].remove(friendId);
    sectionOf(turn, STATIONS).remove(friendId);
}

/// Whether one of the friend's international trains is on its way to the player or waits at the player's station.
bool sendsTrain(const Turn& turn, const std::string& friendId) {
    const Value trains = turn.sections["train_it_friends"]["trains"];
    if (!trains.isMap()) {
        return false;
    }
    for (const Value& train : trains.entries() | std::views::values) {
        if (train["sender_id"].toText() == friendId) {
            return true;
        }
    }
    return false;
}

} // namespace

void refreshFriends(const Turn& turn, const World& world) {
    const Value friends = turn.sections[FRIENDS];
    if (!friends.isMap()) {
        return;
    }
    for (const auto& [friendId, friendData] : friends.entries()) {
        const Value profile = world.friends[friendId]["profile"];
        if (!profile.isMap()) {
            continue;
        }
        for (const char* field : PROFILE_FIELDS) {
            if (!profile[field].isNull()) {
                friendData.set(field, profile[field].deepCopy());
            }
        }
        // Mr Zize has a train for as long as one of his own comes to the player; once the last has been unloaded, the
        // client thanks the player for each of his trains unloaded at his station.
        if (friendData["is_mr_bill"] == Value(true)) {
            friendData.set("has_train", sendsTrain(turn, friendId));
        }
        // The avatar route knows the friend by this id.
        if (friendData["quill_id"].isNull()) {
            friendData.set("quill_id", friendId);
        }
        noteSpawn(turn, friendId);
    }
}

void addFriendRules(Rules& rules, const std::shared_ptr<const World>& world) {
    const auto with = [&](void (*rule)(const Turn&, const World&)) {
        return [world, rule](const Turn& turn) { rule(turn, *world); };
    };
    addRule(rules, "friend/visit", with(visit));
    addRule(rules, "friend/visit_summary", with(visitSummary));
    addRule(rules, "friend/click_out_train", with(clickOutVisitor));
    addRule(rules, "friend/collect_spawn", with(collectSpawn));
    addRule(rules, "friend/set_to_custom_list", with(setToCustomList));
    addRule(rules, "friend/get_sender_list", with(senderList));
    addRule(rules, "friend/remove", with(removeFriend));
    // The friends come from the content, which the social network does not change.
    addRule(rules, "friend/refresh", [](const Turn&) {});
}

} // namespace duzeva::devserver
