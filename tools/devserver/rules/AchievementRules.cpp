#include "core/log/Logger.h"
#include "devserver/LoginApi.h"
#include "devserver/rules/Rewards.h"
#include "devserver/rules/RuleKit.h"
#include "devserver/rules/ServerFeatures.h"
#include "devserver/rules/Upkeep.h"
#include "devserver/rules/World.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/definitions/AchievementDefinition.h"
#include "game/definitions/AchievementGroupDefinition.h"
#include "game/definitions/PriceDefinition.h"
#include "game/model/achievements/AchievementsModel.h"

#include <algorithm>

namespace duzeva::devserver {

namespace {

using game::AchievementDefinition;
using game::AchievementGroupDefinition;
using game::ModuleName;

/// The player's record of each group, by group id: {"group_id", "level", "confirmed", "finished_group", "progress"}.
constexpr const char* ACHIEVEMENT_SECTION = "achievement";
constexpr const char* ALL_CATEGORIES = "-1";

/// The group's record, made as the client makes a group that has none: level 1, nothing claimed, no progress.
Value recordOf(const Turn& turn, const std::string& groupId) {
    const Value records = sectionOf(turn, ACHIEVEMENT_SECTION);
    if (!records[groupId].isMap()) {
        records.set(
            groupId,
            Value::map(
                {{"group_id", groupId}, {"level", 1}, {"confirmed", 0}, {"finished_group", false}, {"progress", 0}}));
    }
    return records[groupId];
}

/// A record that the player has, or null; reading one makes nothing.
Value existingRecord(const Turn& turn, const std::string& groupId) {
    const Value records = turn.sections[ACHIEVEMENT_SECTION];
    return records.isMap() && records[groupId].isMap() ? records[groupId] : Value();
}

bool isTrue(const Value& value) {
    return value.isBool() ? value.asBool() : value.isNumber() ? value.asInt64() == 1 : value.toText() == "true";
}

std::int64_t levelOf(const Value& record) {
    return record.isMap() ? wholeNumber(record["level"]) : 1;
}

bool finishedGroup(const Value& record) {
    return record.isMap() && isTrue(record["finished_group"]);
}

Ref<AchievementDefinition> levelDef(const AchievementGroupDefinition& group, std::int64_t level) {
    for (const auto& def : group.achievements()) {
        if (def->achievementLevel() == level) {
            return def;
        }
    }
    return nullptr;
}

/// Whether a level counts as done: below the group's current level, or its last with the group finished.
bool isFinishedLevel(const Value& record, std::int64_t level) {
    const std::int64_t current = levelOf(record);
    return level < current || (level == current && finishedGroup(record));
}

/// The locomotives in the player's museum; reading it makes no section.
std::int64_t museumLocomotives(const Turn& turn, const World& world) {
    return collectedLocomotives(world, turn.sections["museum2"]);
}

/// Whether an item matches a "buy_item" level's objectives: {"item_type", "item_def_id": [ids]}; what they leave out
/// matches anything.
bool matchesItem(const AchievementDefinition& def, const std::string& type, const std::string& defId) {
    const Value& objectives = def.objectives();
    if (!objectives.isMap()) {
        return true;
    }
    if (!objectives["item_type"].isNull() && objectives["item_type"].toText() != type) {
        return false;
    }
    const Value ids = objectives["item_def_id"];
    if (!ids.isList()) {
        return ids.isNull() || ids.toText() == defId;
    }
    const auto items = ids.items();
    return std::ranges::any_of(items, [&](const Value& id) { return id.toText() == defId; });
}

/// The copies of a matching item that one shop task bought.
double boughtItems(const std::string& rule, const Value& params, const World& world, const AchievementDefinition& def) {
    std::int64_t copies = 0;
    if (rule == "shop/buy_to_storage" || rule == "shop/buy_and_place_to_station") {
        copies = 1;
    } else if (rule == "shop/buy_more_to_storage") {
        copies = intParam(params, "amount");
    } else {
        return 0;
    }
    const std::string priceId = params["price_id"].toText();
    if (!world.definitions->hasDefinition(game::PriceDefinition::OBJECT_TYPE, priceId)) {
        return 0;
    }
    const auto price = world.definitions->get<game::PriceDefinition>(priceId);
    return matchesItem(def, price->objectDefinitionType(), price->objectDefinitionId()) ? static_cast<double>(copies)
                                                                                        : 0;
}

/// The copies of a matching item that a rule bought, each task of a collection counting as it would alone. The
/// collection's rule has already checked its tasks, or failed.
double boughtItems(const UpkeepTurn& around, const World& world, const AchievementDefinition& def) {
    if (around.rule != "collection/process") {
        return boughtItems(around.rule, around.turn.params, world, def);
    }
    double copies = 0;
    for (const Value& task : around.turn.params.items()) {
        const std::string name = task["module_id"].toText() + "/" + task["action"].toText();
        copies += boughtItems(name, task["params"], world, def);
    }
    return copies;
}

/// Whether the group counts now: its window and its current level's hold, and the player has reached that level.
Ref<AchievementDefinition> countingLevel(const Turn& turn, const AchievementGroupDefinition& group,
                                         const Value& record) {
    if (finishedGroup(record) || !game::AchievementsModel::isGroupValid(group, static_cast<double>(turn.timeMs))) {
        return nullptr;
    }
    const auto current = levelDef(group, levelOf(record));
    if (!current || !game::AchievementsModel::isAchievementValid(*current, static_cast<double>(turn.timeMs), nullptr) ||
        playerLevel(turn) < current->playerLevel()) {
        return nullptr;
    }
    return current;
}

/// Where the museum's count is kept among the amounts before a rule; no material has this id.
constexpr const char* MUSEUM_COUNT = "museum";

/// Before a rule: the player's balance of each material that a counting group collects, and the museum's count.
Value materialsBefore(const UpkeepTurn& around, const World& world) {
    const Value amounts = Value::map({{MUSEUM_COUNT, museumLocomotives(around.turn, world)}});
    for (const auto& group : world.definitions->getAll<AchievementGroupDefinition>()) {
        const auto current = countingLevel(around.turn, *group, existingRecord(around.turn, group->id()));
        if (current && current->actionName() == "collect_material") {
            amounts.set(current->collectObjectDefId(), materialAmount(around.turn, current->collectObjectDefId()));
        }
    }
    return amounts;
}

/// Sets a counting group's progress and rises through the levels that it reaches; with `tell`, the client hears of
/// each change.
void setProgress(const Turn& turn, const AchievementGroupDefinition& group, Ref<AchievementDefinition> current,
                 double next, bool tell) {
    const Value record = recordOf(turn, group.id());
    record.set("progress", next);
    bool reached = false;
    while (current && next >= current->finishAmount() && !finishedGroup(record)) {
        const std::int64_t finished = current->achievementLevel();
        const auto following = levelDef(group, finished + 1);
        if (following) {
            record.set("level", finished + 1);
        } else {
            record.set("finished_group", true);
        }
        if (tell) {
            turn.addResult(
                ModuleName::PLAYER,
                Value::map({{"achievement_update", record.deepCopy()},
                            {"achievement_finish", Value::map({{"group_id", group.id()}, {"level", finished}})}}));
        }
        reached = true;
        current = following;
    }
    if (tell && !reached) {
        turn.addResult(ModuleName::PLAYER, Value::map({{"achievement_update", record.deepCopy()}}));
    }
}

/// After a rule: each counting group moves by what the rule did for its goal, rises through the levels it reaches,
/// and the client hears of each change.
void countProgress(const UpkeepTurn& around, const World& world, const Value& materials) {
    const Turn& turn = around.turn;
    for (const auto& group : world.definitions->getAll<AchievementGroupDefinition>()) {
        const auto current = countingLevel(turn, *group, existingRecord(turn, group->id()));
        if (!current) {
            continue;
        }
        const std::string& action = current->actionName();
        const Value before = existingRecord(turn, group->id());
        const double progress = before.isMap() ? numberOf(before["progress"]) : 0;
        double next = progress;
        if (action == "send_train") {
            next += around.rule == "train/send_local_train_to_destination" ? 1 : 0;
        } else if (action == "buy_item") {
            next += boughtItems(around, world, *current);
        } else if (action == "collect_material") {
            if (around.rule == "train/click_out_train_at_station" ||
                around.rule == "train/click_out_train_at_destination") {
                const std::string& material = current->collectObjectDefId();
                next += std::max(0.0, materialAmount(turn, material) - numberOf(materials[material]));
            }
        } else if (action == "collect_locomotives") {
            // Only a rule that changes the museum sets the count, so that other rules answer nothing new.
            const std::int64_t count = museumLocomotives(turn, world);
            if (count != wholeNumber(materials[MUSEUM_COUNT])) {
                next = static_cast<double>(count);
            }
        }
        if (next != progress) {
            setProgress(turn, *group, current, next, true);
        }
    }
}

/// After the levels: a group whose first level the player has just reached opens to the player.
void unlockGroups(const UpkeepTurn& around, const World& world, const Value& levelBefore) {
    const std::int64_t before = levelBefore.asInt64();
    const int now = playerLevel(around.turn);
    if (now <= before) {
        return;
    }
    for (const auto& group : world.definitions->getAll<AchievementGroupDefinition>()) {
        const auto first = levelDef(*group, 1);
        if (first && first->playerLevel() > before && first->playerLevel() <= now &&
            game::AchievementsModel::isGroupValid(*group, static_cast<double>(around.turn.timeMs))) {
            around.turn.addResult(
                ModuleName::PLAYER,
                Value::map({{"achievement_unlocked", Value::map({{"ids", Value::list({Value(first->id())})}})}}));
        }
    }
}

/// The claim of a finished level, in order: its experience and its reward.
void claimReward(const Turn& turn, const World& world) {
    const std::string groupId = textParam(turn.params, "group_id");
    const std::int64_t level = intParam(turn.params, "level");
    const auto group = findDefinition<AchievementGroupDefinition>(world, groupId);
    const auto def = levelDef(*group, level);
    if (!def) {
        fail("Achievement group {} has no level {}.", groupId, level);
    }
    const Value record = recordOf(turn, groupId);
    const std::int64_t confirmed = wholeNumber(record["confirmed"]);
    if (level != confirmed + 1) {
        fail("Achievement group {}: level {} cannot be claimed after level {}.", groupId, level, confirmed);
    }
    if (!isFinishedLevel(record, level)) {
        fail("Achievement group {}: level {} is not finished.", groupId, level);
    }
    addXp(turn, world, def->finishedXp());
    const Reward reward{def->rewardDefinitionObjectType(), def->rewardDefinitionObjectId(), def->rewardAmount()};
    if (grantReward(turn, world, reward)) {
        addRewardToMuseum(turn, world, reward.type, reward.definitionId);
    } else {
        core::Logger::getLogger("devserver.AchievementRules")
            ->warn("Achievement group {0} level {1}: a reward of type {2} cannot be granted; only the experience is",
                   {groupId, std::to_string(level), reward.type});
    }
    record.set("confirmed", level);
}

} // namespace

void addAchievementRules(Rules& rules, const std::shared_ptr<const World>& world) {
    addRule(rules, "achievement/claim_reward", [world](const Turn& turn) { claimReward(turn, *world); });
}

void addAchievementUpkeep(Upkeep& upkeep, const std::shared_ptr<const World>& world) {
    upkeep.push_back({
        .before = [world](const UpkeepTurn& around) { return materialsBefore(around, *world); },
        .afterRule = [world](const UpkeepTurn& around,
                             const Value& materials) { countProgress(around, *world, materials); },
    });
    upkeep.push_back({
        .before = [](const UpkeepTurn& around) { return Value(playerLevel(around.turn)); },
        .afterLevels = [world](const UpkeepTurn& around,
                               const Value& levelBefore) { unlockGroups(around, *world, levelBefore); },
    });
}

void countMuseumGoals(const Turn& turn, const World& world) {
    const std::int64_t count = museumLocomotives(turn, world);
    for (const auto& group : world.definitions->getAll<AchievementGroupDefinition>()) {
        const Value record = existingRecord(turn, group->id());
        const auto current = countingLevel(turn, *group, record);
        if (!current || current->actionName() != "collect_locomotives") {
            continue;
        }
        const double progress = record.isMap() ? numberOf(record["progress"]) : 0;
        if (static_cast<double>(count) != progress) {
            setProgress(turn, *group, current, static_cast<double>(count), false);
        }
    }
}

void renewSeasonalGoals(const Turn& turn, const World& world) {
    const Value seasons = sectionOf(turn, ACHIEVEMENT_SEASONS_SECTION);
    const auto now = static_cast<double>(turn.timeMs);
    for (const auto& group : world.definitions->getAll<AchievementGroupDefinition>()) {
        if (!(group->endTime() > 0) || !game::AchievementsModel::isGroupValid(*group, now)) {
            continue;
        }
        const Value& counted = seasons[group->id()];
        if (existingRecord(turn, group->id()).isMap() && counted.isNumber() &&
            counted.asDouble() != group->startTime()) {
            sectionOf(turn, ACHIEVEMENT_SECTION).remove(group->id());
            recordOf(turn, group->id());
        }
        seasons.set(group->id(), group->startTime());
    }
}

void writeAchievementOverview(const Turn& turn, const World& world) {
    const Value items = Value::map();
    const auto count = [&](const std::string& category, bool finished) {
        if (!items[category].isMap()) {
            items.set(category, Value::map({{"current", 0}, {"total", 0}}));
        }
        const Value line = items[category];
        line.set("total", wholeNumber(line["total"]) + 1);
        if (finished) {
            line.set("current", wholeNumber(line["current"]) + 1);
        }
    };
    for (const auto& group : world.definitions->getAll<AchievementGroupDefinition>()) {
        const auto levels = group->achievements();
        if (levels.empty() || levels.front()->isSeasonal()) {
            continue;
        }
        const Value record = existingRecord(turn, group->id());
        for (const auto& def : levels) {
            const bool finished = isFinishedLevel(record, def->achievementLevel());
            count(def->categoryId(), finished);
            count(ALL_CATEGORIES, finished);
        }
    }
    turn.sections.set("new_achievement_overview", Value::map({{"item", items}}));
}

} // namespace duzeva::devserver
