#include "devserver/rules/ServerFeatures.h"

#include "devserver/rules/Rewards.h"
#include "devserver/rules/RuleKit.h"
#include "game/core/MaterialId.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/definitions/BalloonDefinition.h"

namespace duzeva::devserver {

namespace {

using game::ObjectType;

/// The balloons of the last batch that have not been popped. The client reads no such section.
constexpr const char* BATCH = "balloon_batch";
constexpr int BALLOONS_A_BATCH = 5;

/// What a balloon may drop, and how likely each is, for a player of `level`.
std::vector<std::pair<int, Reward>> balloonRewards(int level) {
    return {
        {6, {ObjectType::MATERIAL, game::MaterialId::GOLD, 20 + 10 * level}},
        {3, {ObjectType::XP, ObjectType::XP, 5 + 2 * level}},
        {1, {ObjectType::WHISTLE, ObjectType::WHISTLE, 1}},
    };
}

Reward drawReward(std::mt19937& dice, int level) {
    const auto rewards = balloonRewards(level);
    std::vector<int> weights;
    for (const auto& [weight, reward] : rewards) {
        weights.push_back(weight);
    }
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    return rewards[pick(dice)].second;
}

void getBatch(const Turn& turn, const World& world) {
    const auto kinds = world.definitions->getAll<game::BalloonDefinition>();
    if (kinds.empty()) {
        fail("The game has no balloons.");
    }
    std::mt19937 dice = diceFor(turn, BATCH);
    std::uniform_int_distribution<std::size_t> kind(0, kinds.size() - 1);
    const Value batch = Value::map();
    for (int count = 0; count < BALLOONS_A_BATCH; ++count) {
        const std::string id = nextServerId(turn);
        const Reward reward = drawReward(dice, playerLevel(turn));
        batch.set(id,
                  Value::map({{"balloon_id", id}, {"def_id", kinds[kind(dice)]->id()}, {"reward", reward.toValue()}}));
    }
    // Those of the last batch are gone by now: the client asks for more only once it has shown them all.
    turn.sections.set(BATCH, batch);
    turn.addResult(game::ModuleName::BALLOON, Value::map({{"get_batch", batch}}));
}

void popBalloon(const Turn& turn, const World& world) {
    const std::string id = textParam(turn.params, "balloon_id");
    const Value batch = turn.sections[BATCH];
    const Value balloon = batch.isMap() ? batch[id] : Value();
    if (!balloon.isMap()) {
        fail("There is no balloon {}.", id);
    }
    batch.remove(id);
    grantReward(turn, world, Reward::fromValue(balloon["reward"]));
}

} // namespace

void addBalloonRules(Rules& rules, const std::shared_ptr<const World>& world) {
    addRule(rules, "balloon/get_batch", [world](const Turn& turn) { getBatch(turn, *world); });
    addRule(rules, "balloon/click_out", [world](const Turn& turn) { popBalloon(turn, *world); });
}

} // namespace duzeva::devserver
