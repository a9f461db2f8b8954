#include "devserver/rules/ServerFeatures.h"

#include "devserver/rules/RuleKit.h"
#include "devserver/rules/Upkeep.h"
#include "devserver/rules/World.h"
#include "game/core/ModuleName.h"
#include "game/definitions/VideoRewardDefinition.h"

namespace duzeva::devserver {

namespace {

/// The plays of each placement, {placement: {"current_count", "next_reset_time"}}, in seconds, as the client reads it.
constexpr const char* SECTION = "video_reward";
constexpr std::int64_t MS_PER_SECOND = 1000;

/// The placement's counter, started again when its period has passed.
Value counterOf(const Turn& turn, const std::string& placement) {
    const Value counters = sectionOf(turn, SECTION);
    Value counter = counters[placement];
    if (!counter.isMap()) {
        counter = Value::map({{"current_count", 0}, {"next_reset_time", 0}});
        counters.set(placement, counter);
    }
    const std::int64_t resetTime = wholeNumber(counter["next_reset_time"]);
    if (resetTime != 0 && resetTime * MS_PER_SECOND <= turn.timeMs) {
        counter.set("current_count", 0);
        counter.set("next_reset_time", 0);
    }
    return counter;
}

/// A task that claims what a video earned names the video's placement under "video_reward": one play of it.
void countPlay(const UpkeepTurn& around, const World& world) {
    const Value placement = around.turn.params["video_reward"];
    if (!placement.isText() ||
        !world.definitions->hasDefinition(game::VideoRewardDefinition::OBJECT_TYPE, placement.asText())) {
        return;
    }
    const auto definition = world.definitions->get<game::VideoRewardDefinition>(placement.asText());
    const Value counter = counterOf(around.turn, placement.asText());
    const std::int64_t count = wholeNumber(counter["current_count"]);
    if (count == 0) {
        // The definition holds its period in milliseconds.
        counter.set("next_reset_time",
                    (around.turn.timeMs + static_cast<std::int64_t>(definition->countResetTime())) / MS_PER_SECOND);
    }
    counter.set("current_count", count + 1);
}

void getStatus(const Turn& turn, const World& world) {
    refreshVideoCounters(turn, world);
    turn.addResult(game::ModuleName::VIDEO_REWARD, Value::map({{"get_status", sectionOf(turn, SECTION).deepCopy()}}));
}

} // namespace

void refreshVideoCounters(const Turn& turn, const World& world) {
    for (const auto& definition : world.definitions->getAll<game::VideoRewardDefinition>()) {
        counterOf(turn, definition->id());
    }
}

void addVideoRewardRules(Rules& rules, const std::shared_ptr<const World>& world) {
    addRule(rules, "video_reward/get_status", [world](const Turn& turn) { getStatus(turn, *world); });
}

void addVideoRewardUpkeep(Upkeep& upkeep, const std::shared_ptr<const World>& world) {
    upkeep.push_back({.afterRule = [world](const UpkeepTurn& around, const Value&) { countPlay(around, *world); }});
}

} // namespace duzeva::devserver
