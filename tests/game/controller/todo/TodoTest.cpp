#include "core/tasks/ITask.h"
#include "game/core/MaterialId.h"
#include "game/model/todo/TodoEvent.h"
#include "game/model/todo/TodoModel.h"
#include "runtime/Json.h"
#include "support/game/controller/ServerAnswer.h"
#include "support/game/model/TestGame.h"
#include "support/game/model/TestServices.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Doubled braces are how fmt writes a literal brace. The rewards are pasted in as they are, so
// they must be a valid JSON array. The group is put between quotes, so passing "null" gives the
// text "null" and not a JSON null.
std::string task(int id, std::string_view group, double amount, int progress, std::string_view rewards = "[]") {
    return fmt::format(R"({{"task_id": {}, "group_id": "{}", "quest_level": 1, "hardmode": false, "amount": {},
                           "progress": {}, "reward": {}}})",
                       id, group, amount, progress, rewards);
}

class TodoTest : public testing::Test {
protected:
    TodoTest() {
        // The definition's id is 1 while the tests use task ids such as 7, so a task gets its
        // title "T" through its group "g" and not through its own id.
        game.definitions.add(ObjectType::TODO_LIST_TASK,
                             {{"id", 1}, {"group_id", "g"}, {"level", 1}, {"loca_title", "T"}, {"loca_desc", "D"}});
        game.definitions.add(ObjectType::TODO_LIST_GROUP, {{"id", "g"}, {"type", 3}});
    }

    Ref<TodoModel> start(const std::string& tasks) {
        // The list has to be in the initial data before the game starts. The outer keys such as
        // "a" and "b" only keep the entries apart; the tasks are known by their task_id.
        game.initialData.set("todo_list", parseJson(tasks));
        game.start();
        return game.get<TodoModel>();
    }

    // Keeps the order of the tasks, so ElementsAre on the result checks the sorting as well as the
    // content.
    static std::vector<int> ids(const std::vector<Ref<TodoTask>>& tasks) {
        std::vector<int> result;
        for (const auto& task : tasks) {
            result.push_back(task->id);
        }
        return result;
    }

    TestGame game;
};

TEST_F(TodoTest, TasksAreListedByIdAndReadTheirTextsAndRewards) {
    // The ids come in as 7, 3, 5, so a list of 3, 5, 7 can't be the order of arrival.
    const auto model = start(fmt::format(R"({{"a": {}, "b": {}, "c": {}}})", task(7, "g", 5, 5),
                                         task(3, "null", 5.5, 5, R"([{"object_def_type": "xp", "amount": 2},
                                             {"object_def_type": "material", "object_def_id": "5", "amount": 1},
                                             {"object_def_type": "gift", "object_def_id": "9", "amount": 1}])"),
                                         task(5, "g", 0, 0)));
    EXPECT_THAT(ids(model->currentTasks()), ElementsAre(3, 5, 7));
    EXPECT_TRUE(model->isTaskAvailable);
    EXPECT_TRUE(model->isAnyTaskComplete());
    const auto noGroup = model->getTask(3);
    // The group text "null" is read as no group, which leaves the group id empty.
    EXPECT_EQ(noGroup->groupId, "");
    // Progress 5 is below the amount 5.5. If the amount were cut to a whole number, 5 of 5 would
    // wrongly count as complete.
    EXPECT_FALSE(noGroup->isComplete());
    EXPECT_FALSE(noGroup->isThrowable);
    ASSERT_EQ(noGroup->rewards.size(), 3U);
    // The material id comes from the type for "xp" and from object_def_id for "material". A "gift"
    // gets an empty id although it carries the object_def_id "9".
    EXPECT_EQ(noGroup->rewards[0]->materialId, "xp");
    EXPECT_EQ(noGroup->rewards[1]->materialId, "5");
    EXPECT_EQ(noGroup->rewards[2]->materialId, "");
    const auto grouped = model->getTask(7);
    EXPECT_EQ(grouped->locaTitle, "T");
    EXPECT_TRUE(grouped->isThrowable);
    EXPECT_EQ(model->getTask(99), nullptr);
}

TEST_F(TodoTest, ACollectedTaskIsRefilledInPlaceWithItsRewardsReused) {
    const std::string three = R"([{"object_def_type": "xp", "amount": 1}, {"object_def_type": "xp", "amount": 2},
                                  {"object_def_type": "xp", "amount": 3}])";
    const auto model = start(fmt::format(R"({{"a": {}, "b": {}}})", task(4, "g", 1, 1, three), task(6, "g", 2, 0)));
    const auto collected = model->getTask(4);
    collected->isCollected = true;
    // Taken while the task still holds its three rewards. The refill gives those three back to the
    // pool and takes one out for the new level, so the free count must grow by 3 - 1 = 2.
    const std::size_t freeBefore = TodoPool::pool().freeCount(classOf<TodoTaskReward>());
    game.record({TodoEvent::CHANGED});

    respond(game, R"([{"module": "todo_list", "success": true, "data": {"finish": )" +
                      task(4, "g", 10, 0, R"([{"object_def_type": "material", "object_def_id": "1", "amount": 9}])") +
                      "}}]");
    // The same object must be refilled, not replaced, so a holder of the old reference sees the
    // new level.
    EXPECT_EQ(model->getTask(4), collected);
    EXPECT_FALSE(collected->isCollected);
    EXPECT_EQ(collected->rewards.size(), 1U);
    EXPECT_EQ(TodoPool::pool().freeCount(classOf<TodoTaskReward>()), freeBefore + 2);
    // Task 4 now stands at 0 of 10 and task 6 at 0 of 2.
    EXPECT_FALSE(model->isAnyTaskComplete());

    // One answer carries two changes for task 6: its progress rises to 2, then a finish with the
    // group "null" and level 0 takes it off the list instead of refilling it.
    respond(game, R"([{"module": "todo_list", "success": true, "data": {"quest_update": {"task_id": 6, "progress": 2},
                       "finish": {"task_id": 6, "group_id": "null", "quest_level": 0, "amount": 0, "progress": 0,
                                  "hardmode": false, "reward": []}}}])");
    EXPECT_THAT(ids(model->currentTasks()), ElementsAre(4));
    EXPECT_TRUE(model->isTaskAvailable);
    // The events were not taken in between, so the three cover both answers: the refill of task 4,
    // and the progress and the finish of task 6.
    EXPECT_EQ(game.takeEvents().size(), 3U);

    // The recorded events have just been taken, so an empty list afterwards speaks only for this
    // unknown id.
    respond(game, R"([{"module": "todo_list", "success": true, "data": {"finish": {"task_id": 99}}}])");
    EXPECT_THAT(game.takeEvents(), IsEmpty());
    EXPECT_THAT(game.log.takeMessages(), testing::Contains(testing::HasSubstr("Unknown task collect received")));
}

TEST_F(TodoTest, CollectingMarksTheTaskAndQueuesOneFinishForItsId) {
    const std::string rewards = R"([{"object_def_type": "material", "object_def_id": "1", "amount": 100},
                                    {"object_def_type": "xp", "object_def_id": "xp", "amount": 20},
                                    {"object_def_type": "gift", "object_def_id": "9", "amount": 1}])";
    const auto model = start(fmt::format(R"({{"a": {}, "b": {}}})", task(4, "g", 2, 2, rewards), task(6, "g", 2, 0)));
    const double gold = game.materials()->getMaterialAmount(ObjectType::PLAYER, MaterialId::GOLD);
    const double xp = game.player()->getExperience();
    // COLLECT carries just the task id. It marks the task and queues the request, and the mark
    // stays until the answer refills the task.
    game.dispatch(make<TodoEvent>(TodoEvent::COLLECT, 4));
    EXPECT_TRUE(model->getTask(4)->isCollected);
    EXPECT_FALSE(model->getTask(6)->isCollected);
    const auto& queued = game.connection()->tasks;
    ASSERT_EQ(queued.size(), 1U);
    EXPECT_EQ(queued[0].task->module(), "todo_list");
    EXPECT_EQ(queued[0].task->action(), "finish");
    EXPECT_EQ(toJson(queued[0].task->params()), R"({"task_id":4})");
    EXPECT_FALSE(queued[0].isForced);
    EXPECT_EQ(game.materials()->getMaterialAmount(ObjectType::PLAYER, MaterialId::GOLD), gold)
        << "The rewards wait for the server.";

    // The answer pays what the row showed, once, and brings the next level's rewards.
    respond(game, R"([{"module": "todo_list", "success": true, "data": {"finish": )" + task(4, "g", 4, 0) + "}}]");
    // The answer itself has an empty reward list, so the 100 gold and 20 experience must be paid
    // from the old rewards before the refill overwrites them.
    EXPECT_EQ(game.materials()->getMaterialAmount(ObjectType::PLAYER, MaterialId::GOLD), gold + 100);
    EXPECT_EQ(game.player()->getExperience(), xp + 20);
    EXPECT_FALSE(model->getTask(4)->isCollected);

    // An id that the list lacks is only logged.
    game.dispatch(make<TodoEvent>(TodoEvent::COLLECT, 99));
    // The finish of task 4 is still the one entry, so the unknown id queued nothing.
    EXPECT_EQ(game.connection()->tasks.size(), 1U);
    EXPECT_THAT(game.log.takeMessages(),
                testing::Contains(testing::HasSubstr("Collect of an unknown task, taskid: 99")));
}

} // namespace
} // namespace duzeva::game
