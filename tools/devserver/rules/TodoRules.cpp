#include "devserver/rules/ServerFeatures.h"

#include "devserver/rules/Rewards.h"
#include "devserver/rules/RuleKit.h"
#include "devserver/rules/Upkeep.h"
#include "devserver/rules/World.h"
#include "game/core/ModuleName.h"
#include "game/definitions/TodoTaskDefinition.h"
#include "game/model/todo/TodoModel.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace duzeva::devserver {

namespace {

using game::ModuleName;

/// The player's to-do tasks, by task id, in the form that the client reads them.
constexpr const char* TODO_SECTION = "todo_list";

/// What each group of tasks counts: every rule of that name that the player plays is one step.
struct CountedRule {
    std::string_view groupId;
    std::string_view rule;
};

constexpr std::array COUNTED{
    CountedRule{"1", "train/send_local_train_to_destination"},
    CountedRule{"2", "train/click_out_train_at_station"},
    CountedRule{"2", "train/click_out_train_at_destination"},
};

bool counts(const std::string& groupId, const std::string& rule) {
    return std::ranges::any_of(
        COUNTED, [&](const CountedRule& counted) { return counted.groupId == groupId && counted.rule == rule; });
}

Value todoResult(std::string_view key, Value data) {
    return Value::map({{std::string(key), std::move(data)}});
}

/// After each rule, the tasks that count it move one step on, up to their amount, and the client hears of each.
void countProgress(const UpkeepTurn& around) {
    const Value tasks = around.turn.sections[TODO_SECTION];
    if (!tasks.isMap()) {
        return;
    }
    for (const auto& [id, task] : tasks.entries()) {
        const std::int64_t progress = wholeNumber(task["progress"]);
        if (!counts(task["group_id"].toText(), around.rule) || progress >= wholeNumber(task["amount"])) {
            continue;
        }
        task.set("progress", progress + 1);
        around.turn.addResult(
            ModuleName::TODO_LIST,
            todoResult("quest_update", Value::map({{"task_id", task["task_id"]}, {"progress", progress + 1}})));
    }
}

/// The task of the group's next level: it starts from nothing, and asks and pays twice what the last one did.
Value nextLevel(const Value& task) {
    const Value rewards = Value::list();
    for (const Value& entry : task["reward"].isList() ? task["reward"].items() : std::vector<Value>()) {
        Reward reward = Reward::fromValue(entry);
        reward.amount *= 2;
        rewards.push(reward.toValue());
    }
    return Value::map({
        {"task_id", task["task_id"]},
        {"group_id", task["group_id"]},
        {"quest_level", wholeNumber(task["quest_level"]) + 1},
        {"hardmode", task["hardmode"].isBool() && task["hardmode"].asBool()},
        {"amount", wholeNumber(task["amount"]) * 2},
        {"progress", 0},
        {"reward", rewards},
    });
}

/// A finished task pays its rewards, and the group's next level takes its place under the same id. After the
/// group's last level the task goes, and the client is told so by a task without a group or a level.
void finish(const Turn& turn, const World& world) {
    const std::string id = textParam(turn.params, "task_id");
    const Value tasks = sectionOf(turn, TODO_SECTION);
    const Value task = tasks[id];
    if (!task.isMap()) {
        fail("There is no to-do task {}.", id);
    }
    if (wholeNumber(task["progress"]) < wholeNumber(task["amount"])) {
        fail("To-do task {} is at {} of {}.", id, wholeNumber(task["progress"]), wholeNumber(task["amount"]));
    }
    for (const Value& entry : task["reward"].isList() ? task["reward"].items() : std::vector<Value>()) {
        if (!grantReward(turn, world, Reward::fromValue(entry))) {
            fail("To-do task {} pays a {}, which the server cannot give.", id, entry["object_def_type"].toText());
        }
    }
    const auto groupLevel = static_cast<unsigned>(wholeNumber(task["quest_level"]) + 1);
    Value answer;
    if (game::TodoModel::getTodoTaskDefinition(task["group_id"].toText(), groupLevel, *world.definitions)) {
        answer = nextLevel(task);
        tasks.set(id, answer);
    } else {
        tasks.remove(id);
        answer = Value::map({{"task_id", task["task_id"]},
                             {"group_id", nullptr},
                             {"quest_level", 0},
                             {"hardmode", false},
                             {"amount", 0},
                             {"progress", 0},
                             {"reward", Value::list()}});
    }
    turn.addResult(ModuleName::TODO_LIST, todoResult("finish", answer));
}

} // namespace

void addTodoRules(Rules& rules, const std::shared_ptr<const World>& world) {
    addRule(rules, "todo_list/finish", [world](const Turn& turn) { finish(turn, *world); });
}

void addTodoUpkeep(Upkeep& upkeep) {
    upkeep.push_back({.afterRule = [](const UpkeepTurn& around, const Value&) { countProgress(around); }});
}

} // namespace duzeva::devserver
