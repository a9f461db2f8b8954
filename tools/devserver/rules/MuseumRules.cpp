#include "devserver/rules/Rewards.h"
#include "devserver/rules/RuleKit.h"
#include "devserver/rules/RuleSets.h"
#include "game/core/ObjectType.h"
#include "game/definitions/MuseumLevelDefinition.h"

#include <algorithm>

namespace duzeva::devserver {

namespace {

using game::ObjectType;

Ref<game::MuseumLevelDefinition> museumLevel(const World& world, std::int64_t level) {
    for (const auto& definition : world.definitions->getAll<game::MuseumLevelDefinition>()) {
        if (definition->level() == level) {
            return definition;
        }
    }
    return nullptr;
}

/// A museum level's reward is due once the collection reaches the next level, and the levels are claimed in order.
void claimMuseumReward(const Turn& turn, const World& world) {
    const std::int64_t level = intParam(turn.params, "level");
    const auto claimed = museumLevel(world, level);
    if (!claimed) {
        fail("There is no museum level {}.", level);
    }
    const Value museum = sectionOf(turn, "museum2");
    const std::int64_t confirmed = museum["confirmed"].isNumber() ? museum["confirmed"].asInt64() : 0;
    if (level <= confirmed) {
        fail("The reward of museum level {} was claimed before.", level);
    }
    if (level != confirmed + 1) {
        fail("The reward of museum level {} waits for that of level {}.", level, confirmed + 1);
    }
    const auto next = museumLevel(world, level + 1);
    const std::int64_t collected = collectedLocomotives(world, museum);
    if (!next || collected < next->countFrom()) {
        fail("The reward of museum level {} is due once the museum reaches the next level; it holds {} locomotives.",
             level, collected);
    }
    // The client grants only these kinds for a level, so the server grants no other.
    const Reward reward{claimed->rewardType(), claimed->rewardDefId(), claimed->rewardAmount()};
    if (!isStoredType(reward.type) && reward.type != ObjectType::MATERIAL && reward.type != ObjectType::WHISTLE) {
        fail("Museum level {} gives a reward of no known kind, \"{}\".", level, reward.type);
    }
    // A locomotive joins the museum too.
    grantReward(turn, world, reward);
    museum.set("confirmed", level);
}

} // namespace

void addMuseumRules(Rules& rules, const std::shared_ptr<const World>& world) {
    rules["museum/claim_reward"] = [world](const Turn& turn) { claimMuseumReward(turn, *world); };
}

} // namespace duzeva::devserver
