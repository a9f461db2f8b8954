#include "devserver/rules/ServerFeatures.h"

#include "devserver/rules/Rewards.h"
#include "devserver/rules/RuleKit.h"
#include "devserver/rules/World.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"

namespace duzeva::devserver {

namespace {

constexpr const char* PROFILE = "trains_player";

/// The row of the levels table for `level`, or null when the table ends before it.
Value levelRow(const World& world, std::int64_t level) {
    if (level < 1 || static_cast<std::size_t>(level) > world.levels.size()) {
        return {};
    }
    return world.levels.at(static_cast<std::size_t>(level - 1));
}

} // namespace

void reachLevels(const Turn& turn, const World& world) {
    const Value profile = turn.sections[PROFILE];
    if (!profile.isMap()) {
        return;
    }
    // The threshold is the one that the player was told of, so that a level is never skipped unannounced.
    for (;;) {
        const std::int64_t level = wholeNumber(profile["level"]);
        const std::int64_t threshold = wholeNumber(profile["xp_to_reach_next_level"]);
        const Value next = levelRow(world, level + 1);
        const Value& xp = profile["xp"];
        if (next.isNull() || !xp.isNumber() || xp.asDouble() < static_cast<double>(threshold)) {
            return;
        }
        profile.set("level", level + 1);
        profile.set("xp_last_level", threshold);
        profile.set("xp_to_reach_next_level", wholeNumber(next["xp_to_reach_next_level"]));

        const Value rewards = Value::list();
        const Value& granted = next["rewards"];
        for (const Value& entry : granted.isList() ? granted.items() : std::vector<Value>()) {
            const Reward reward = Reward::fromValue(entry);
            // The client takes no experience from a level, and the server gives none.
            if (reward.type != game::ObjectType::XP && grantReward(turn, world, reward)) {
                rewards.push(reward.toValue());
            }
        }
        const Value levelUp = Value::map({
            {"level", level + 1},
            {"xp_to_reach_next_level", profile["xp_to_reach_next_level"]},
            {"timestamp", turn.timeMs / 1000},
            {"rewards", rewards},
        });
        turn.addResult(game::ModuleName::PLAYER, Value::map({{"level_up", levelUp}}));
    }
}

} // namespace duzeva::devserver
