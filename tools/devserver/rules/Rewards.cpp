#include "devserver/rules/Rewards.h"

#include "devserver/rules/Purchases.h"
#include "devserver/rules/RuleKit.h"
#include "devserver/rules/World.h"
#include "game/core/ObjectType.h"
#include "game/model/station/ExtensionData.h"
#include "runtime/Json.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace duzeva::devserver {

namespace {

using game::ObjectType;

constexpr std::array<std::string_view, 5> STORED_TYPES{
    ObjectType::BUILDING, ObjectType::DECORATION, ObjectType::FLAG, ObjectType::LOCOMOTIVE, ObjectType::WAGON,
};

/// Where the server counts the ids that it hands out. The client reads no such section.
constexpr const char* SERVER_COUNTER = "server_ids";

} // namespace

bool isStoredType(const std::string& type) {
    return std::ranges::count(STORED_TYPES, type) > 0;
}

Value Reward::toValue() const {
    return Value::map({{"object_def_type", type}, {"object_def_id", definitionId}, {"amount", amount}});
}

Reward Reward::fromValue(const Value& reward) {
    return {reward["object_def_type"].toText(), reward["object_def_id"].toText(), wholeNumber(reward["amount"])};
}

bool grantReward(const Turn& turn, const World& world, const Reward& reward) {
    if (reward.type == ObjectType::MATERIAL) {
        changeMaterial(turn, world, reward.definitionId, static_cast<double>(reward.amount));
    } else if (reward.type == ObjectType::XP) {
        addXp(turn, world, static_cast<double>(reward.amount));
    } else if (reward.type == ObjectType::WHISTLE) {
        addWhistles(turn, world, static_cast<double>(reward.amount));
    } else if (reward.type == ObjectType::EXTENSION) {
        gainExtension(turn, world, PLAYER, *extensionOfOldId(world, reward.definitionId));
    } else if (isStoredType(reward.type)) {
        if (!world.definitions->hasDefinition(reward.type, reward.definitionId)) {
            fail("There is no {} {}.", reward.type, reward.definitionId);
        }
        changeStored(turn, reward.type, reward.definitionId, reward.amount, reward.amount);
        // A locomotive won this way joins the museum as well, and the answer says so when it is new there.
        addRewardToMuseum(turn, world, reward.type, reward.definitionId);
    } else {
        return false;
    }
    return true;
}

std::string nextServerId(const Turn& turn) {
    const Value counter = sectionOf(turn, SERVER_COUNTER);
    const std::int64_t id = counter["next_id"].isNumber() ? counter["next_id"].asInt64() : 1;
    counter.set("next_id", id + 1);
    return std::to_string(id);
}

int playerLevel(const Turn& turn) {
    const Value& level = turn.sections["trains_player"]["level"];
    return level.isNumber() ? level.asInt() : 1;
}

std::mt19937 diceFor(const Turn& turn, std::string_view purpose) {
    // A data request's fields carry its signature, made with the login's random token: left in, the same turn of
    // another login, or of the same script played again, would draw otherwise.
    Value params = turn.params;
    if (params.isMap() && params.has("signature")) {
        params = params.deepCopy();
        params.remove("signature");
    }
    const std::size_t seed = std::hash<std::string>{}(fmt::format("{}/{}/{}", purpose, turn.timeMs, toJson(params)));
    return std::mt19937(static_cast<std::mt19937::result_type>(seed));
}

} // namespace duzeva::devserver
