#include "devserver/rules/RuleKit.h"
#include "devserver/rules/ServerFeatures.h"
#include "game/core/MaterialId.h"
#include "game/core/ModuleName.h"

#include <array>

namespace duzeva::devserver {

namespace {

/// The player's record: "day", "level", "reward_amount", "reward_def_id" and "run_time" (seconds), as the client
/// reads it. The section is the stand-in's own; the client asks for it with "get_data".
constexpr const char* MINI_GAME = "minigame";
constexpr std::int64_t DAY_SECONDS = 24 * 60 * 60;

struct DailyReward {
    const char* materialId;
    int amount;
};

/// What the days give, in turn.
constexpr std::array<DailyReward, 3> REWARDS = {{
    {game::MaterialId::GOLD, 100},
    {game::MaterialId::WOOD, 20},
    {game::MaterialId::NAILS, 10},
}};

Value recordOf(std::int64_t day, std::int64_t runTimeSeconds) {
    const DailyReward& reward = REWARDS[static_cast<std::size_t>(day - 1) % REWARDS.size()];
    return Value::map({{"day", day},
                       {"level", 1},
                       {"reward_amount", reward.amount},
                       {"reward_def_id", reward.materialId},
                       {"run_time", runTimeSeconds}});
}

std::int64_t nowSeconds(const Turn& turn) {
    return turn.timeMs / 1000;
}

/// A new player's first record is due at once.
Value currentRecord(const Turn& turn) {
    Value record = turn.sections[MINI_GAME];
    if (!record.isMap()) {
        record = recordOf(1, nowSeconds(turn));
        turn.sections.set(MINI_GAME, record);
    }
    return record;
}

void getData(const Turn& turn) {
    turn.addResult(game::ModuleName::MINIGAME, Value::map({{"get_data", currentRecord(turn).deepCopy()}}));
}

void claimReward(const Turn& turn, const World& world) {
    const Value record = currentRecord(turn);
    if (wholeNumber(record["run_time"]) > nowSeconds(turn)) {
        fail("The mini-game's reward is not due yet.");
    }
    changeMaterial(turn, world, record["reward_def_id"].toText(), numberOf(record["reward_amount"]));
    turn.sections.set(MINI_GAME, recordOf(wholeNumber(record["day"]) + 1, nowSeconds(turn) + DAY_SECONDS));
}

void resetByVideo(const Turn& turn) {
    currentRecord(turn).set("run_time", nowSeconds(turn));
}

} // namespace

void addMiniGameRules(Rules& rules, const std::shared_ptr<const World>& world) {
    addRule(rules, "minigame/get_data", getData);
    addRule(rules, "minigame/claim_reward", [world](const Turn& turn) { claimReward(turn, *world); });
    addRule(rules, "minigame/reset_by_video_ad", resetByVideo);
}

} // namespace duzeva::devserver
