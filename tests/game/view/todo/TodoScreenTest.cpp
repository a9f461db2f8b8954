/*
 * Runs the to-do screen in both the phone's and the tablet's package, from the saved task list to
 * the drawn rows. A test calls start() with the tasks as JSON, may change the model, and then
 * calls open(), which loads the package and creates the controller. The rows are read back from
 * the list's renderer pool by task id. Changes reach an open screen through the model's change
 * signal or a server answer, and the frames have to settle before the rows are read again.
 */
#include "../GameUITest.h"
#include "core/context/Dispatcher.h"
#include "core/context/IApplicationContext.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/IViewData.h"
#include "game/model/todo/TodoEvent.h"
#include "game/model/todo/TodoModel.h"
#include "game/view/todo/TodoController.h"
#include "game/view/todo/TodoRendererViewController.h"
#include "host/testing/OffscreenGraphics.h"
#include "runtime/Json.h"
#include "support/game/controller/ServerAnswer.h"
#include "support/game/model/TestGame.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/control/NestedView.h"
#include "ui/control/ProgressBar.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListRenderer.h"
#include "ui/view/View.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <iostream>
#include <optional>

namespace duzeva::game {
namespace {

using testing::ElementsAre;

// The default rewards of a task: two entries, so a row built from them shows both reward pictures.
constexpr const char* GOLD_AND_XP = R"([{"object_def_type": "material", "object_def_id": "1", "amount": 100},
                                        {"object_def_type": "xp", "object_def_id": "xp", "amount": 20}])";

// Builds one task as the saved data and the server's answers carry it. The rewards are inserted as
// raw JSON, so they must be a complete array.
std::string task(int id, std::string_view group, int level, int amount, int progress,
                 std::string_view rewards = GOLD_AND_XP) {
    return fmt::format(R"({{"task_id": {}, "group_id": "{}", "quest_level": {}, "hardmode": false, "amount": {},
                           "progress": {}, "reward": {}}})",
                       id, group, level, amount, progress, rewards);
}

/// The to-do list in the phone's package (true) or the tablet's, over a game whose group "1" is kept and whose group
/// "3" may be thrown away.
class TodoScreen : public GameUITest, public testing::WithParamInterface<bool> {
protected:
    // A task's title is found by its group and level together: group 1 has one title for level 1
    // and another for level 2, which is how a collected row changes its text.
    TodoScreen() {
        game.addDefinitions(R"({
            "todo_list_group": [{"id": 1, "type": 1}, {"id": 3, "type": 3}],
            "todo_list_task": [{"id": 1, "group_id": 1, "level": 1, "loca_title": "TODO_SEND_2"},
                               {"id": 2, "group_id": 1, "level": 2, "loca_title": "TODO_SEND_4"},
                               {"id": 3, "group_id": 3, "level": 1, "loca_title": "TODO_COLLECT_2"}]})");
    }

    ~TodoScreen() override { endController(screen); }

    const char* layout() const { return GetParam() ? "phone" : "tablet"; }

    // The tasks must be a whole JSON object, "{}" for none. They are added before the game starts,
    // and the model is returned so that a test can change it before or after open().
    Ref<TodoModel> start(const std::string& tasks) {
        game.addData(R"({"todo_list": )" + tasks + "}");
        game.start();
        StaticContext::setLocalization(texts);
        return game.get<TodoModel>();
    }

    void open() {
        const int width = GetParam() ? 1560 : 1280;
        // The order matters: the display exists before the package is loaded, and the factory is
        // mapped before the controller is created from the context.
        display.emplace(width, 720);
        load(GetParam(), width, 720);
        game.context->mapBorrowed<ui::UIFactory>(factory);
        screen = createController<TodoController>(*game.context);
        respondAndStart(screen, Ref<IViewData>(), answers);
        framework->addChildAt(screen->view(), 0);
        settle();
    }

    /// The rows that show a task, by its id.
    std::map<int, Ref<TodoRendererViewController>> rows() const {
        std::map<int, Ref<TodoRendererViewController>> shown;
        for (const auto& renderer : screen->listToDo->getRendererPool()) {
            const auto row = as<TodoRendererViewController>(renderer->getController().get());
            // Pooled rows that are hidden or have no task yet are passed over; they would
            // otherwise give null or stale entries.
            if (row && row->currentTask() && renderer->view()->visible()) {
                shown[row->currentTask()->id] = row;
            }
        }
        return shown;
    }

    /// Every row of the list, those below the window's three included: the list is scrolled to its end to draw them.
    std::map<int, Ref<TodoRendererViewController>> allRows() {
        auto all = rows();
        // Needs at least one task, since an empty list would give the index -1.
        screen->listToDo->scrollToItem(screen->listToDo->dataProvider()->length() - 1);
        settle();
        // merge() keeps the entry already present, so a task seen before and after the scroll
        // stays with the row found first.
        all.merge(rows());
        return all;
    }

    void picture(const std::string& name) {
        settle();
        std::cout << "screenshot: " << screenshot(fmt::format("{}-{}", name, layout())).string() << "\n";
    }

    // Destroyed after the game and the screen, because members go in reverse order of declaration.
    std::optional<host::OffscreenGraphics> display;
    TestGame game;
    Ref<TodoController> screen;
    std::vector<std::string> answers;
};

TEST_P(TodoScreen, EachRowShowsItsProgressRewardsAndButtons) {
    // What one row must show. The numbers are a text cut off at the amount, while barValue is the
    // progress as it stands.
    struct Row {
        int id;
        std::string numbers;
        double barValue;
        double barMax;
        bool collect;
        bool secondReward;
        bool remove;
    };
    const Row table[] = {
        // 1 of 4, in a group that may be thrown away but a list that may not.
        {1, "1 / 4", 1, 4, false, true, false},
        // Past its amount: the numbers stop there, and the bar, given the whole progress, is drawn full.
        {2, "5 / 5", 7, 5, true, true, false},
        // One reward, and both the group and the list let it be thrown away.
        {3, "0 / 2", 0, 2, false, false, true},
        // A reward that is neither a material nor experience shows its amount without an icon.
        {4, "2 / 2", 2, 2, true, true, false},
    };
    const auto model = start(
        fmt::format(R"({{"a": {}, "b": {}, "c": {}, "d": {}}})", task(1, "3", 1, 4, 1), task(2, "1", 1, 5, 7),
                    task(3, "3", 1, 2, 0, R"([{"object_def_type": "material", "object_def_id": "1", "amount": 1250}])"),
                    task(4, "1", 1, 2, 2, R"([{"object_def_type": "xp", "amount": 5},
                                  {"object_def_type": "gift", "object_def_id": "9", "amount": 3}])")));
    // Tasks 2 and 3 get the flag, but only 3 is also in the group that may be thrown away. Task 1
    // has the group without the flag, so the remove button is shown to need both.
    model->getTask(2)->canThrowAwayTasks = true;
    model->getTask(3)->canThrowAwayTasks = true;
    open();

    EXPECT_EQ(screen->mainView()->currentState(), TodoController::DEFAULT_STATE);
    auto shown = allRows();
    // Checked before the loop, because looking up a missing id with [] would add a null row.
    ASSERT_EQ(shown.size(), std::size(table));
    for (const Row& expected : table) {
        const auto& row = shown[expected.id];
        SCOPED_TRACE(expected.id);
        EXPECT_EQ(row->view()->currentState(), TodoRendererViewController::DEFAULT);
        EXPECT_EQ(row->lblToDoProgressNumbers->text(), expected.numbers);
        EXPECT_EQ(row->pbarToDo->min(), 0);
        EXPECT_EQ(row->pbarToDo->value(), expected.barValue);
        EXPECT_EQ(row->pbarToDo->max(), expected.barMax);
        EXPECT_EQ(row->btnCollect->visible(), expected.collect);
        EXPECT_EQ(row->btnRemove->visible(), expected.remove);
        EXPECT_TRUE(row->imgReward1->visible());
        EXPECT_EQ(row->imgReward2->visible(), expected.secondReward);
        EXPECT_EQ(row->lblReward2->visible(), expected.secondReward);
    }
    EXPECT_EQ(shown[1]->lblText->text(), "Collect 2 trains");
    EXPECT_EQ(shown[2]->lblText->text(), "Send 2 local trains");
    EXPECT_EQ(shown[1]->lblReward1->text(), "100");
    EXPECT_NE(shown[1]->imgReward1->skin(), nullptr);
    // Amounts of a thousand and more are grouped by threes: 1250 becomes "1 250".
    EXPECT_EQ(shown[3]->lblReward1->text(), "1 250");
    EXPECT_EQ(shown[4]->lblReward2->text(), "3");
    EXPECT_EQ(shown[4]->imgReward2->skin(), nullptr);
    EXPECT_NE(shown[4]->imgReward1->skin(), nullptr);
    EXPECT_THAT(rowsOutOfLine(as<ui::ICanHaveChildren>(shown[1]->view()->root().get())), testing::IsEmpty());
    picture("todo-rows");
}

TEST_P(TodoScreen, WithoutTasksTheScreenSaysSoAndClosesAndOpenedAgainShowsTheListAsItStands) {
    const auto model = start("{}");
    open();
    EXPECT_EQ(screen->mainView()->currentState(), TodoController::EMPTY_STATE);
    EXPECT_FALSE(screen->listToDo->visible());
    picture("todo-empty");

    // The button merely answers the one who opened the screen; taking the screen down is a
    // separate step, done by deinit() below.
    screen->btnClose->onTriggered().dispatch();
    EXPECT_THAT(answers, ElementsAre(ActionResponder::ACTION_CLOSE));
    screen->deinit();

    const auto added = make<TodoTask>();
    added->id = 7;
    added->amount = 2;
    added->locaTitle = "TODO_SEND_2";
    // The list changes while the screen is closed, so no signal can bring the new task in. init()
    // has to read the model afresh.
    model->setTasks({added}, 1, false);
    screen->init();
    settle(2);
    EXPECT_EQ(screen->mainView()->currentState(), TodoController::DEFAULT_STATE);
    ASSERT_EQ(rows().size(), 1U);
    EXPECT_FALSE(rows().at(7)->btnCollect->visible());
    // Setting the field tells nobody; the row follows once the model announces the change. With an
    // amount of 2, the progress 0 hides the collect button and 2 shows it.
    added->progress = 2;
    model->dispatchChanged();
    settle(2);
    EXPECT_TRUE(rows().at(7)->btnCollect->visible()) << "The second opening hears the list change.";
}

TEST_P(TodoScreen, ACollectedRowWaitsForTheAnswerAndThenShowsTheNextLevel) {
    const auto model = start(fmt::format(R"({{"a": {}}})", task(1, "1", 1, 2, 2)));
    open();
    const auto row = rows().at(1);
    std::string stateAtCollect;
    // The listener notes the row's state during the dispatch itself, which proves that the row
    // went into its loading state before the event was sent.
    game.context->dispatcher()->addEventListener(TodoEvent::COLLECT,
                                                 bound(row, [&stateAtCollect, row](core::DispatcherEvent* event) {
                                                     EXPECT_EQ(cast<TodoEvent>(event)->taskId, 1);
                                                     stateAtCollect = row->view()->currentState();
                                                 }));
    row->btnCollect->onTriggered().dispatch();
    EXPECT_EQ(stateAtCollect, TodoRendererViewController::LOADING);
    EXPECT_TRUE(model->getTask(1)->isCollected);
    // One tap sends one request; until the answer comes, the row is locked by its loading state.
    EXPECT_EQ(game.connection()->tasks.size(), 1U);

    // Redrawn from the model meanwhile, the row still waits.
    model->dispatchChanged();
    settle(2);
    EXPECT_EQ(rows().at(1)->view()->currentState(), TodoRendererViewController::LOADING);
    EXPECT_FALSE(rows().at(1)->btnCollect->visible());
    picture("todo-loading");

    // The answer carries the same task id at level 2 with new rewards, so the row is refilled: its
    // title comes from group 1, level 2, and its numbers start again at "0 / 4".
    respond(game, R"([{"module": "todo_list", "success": true, "data": {"finish": )" +
                      task(1, "1", 2, 4, 0, R"([{"object_def_type": "material", "object_def_id": "1", "amount": 200},
                                                {"object_def_type": "xp", "object_def_id": "xp", "amount": 40}])") +
                      "}}]");
    settle(2);
    const auto next = rows().at(1);
    // The same controller must serve the next level, which shows that it can leave the loading
    // state and not just be replaced.
    EXPECT_EQ(next, row);
    EXPECT_EQ(next->view()->currentState(), TodoRendererViewController::DEFAULT);
    EXPECT_EQ(next->lblText->text(), "Send 4 local trains");
    EXPECT_EQ(next->lblToDoProgressNumbers->text(), "0 / 4");
    EXPECT_EQ(next->lblReward1->text(), "200");
    EXPECT_FALSE(next->btnCollect->visible());

    // The last level's answer takes the task away, and the list with it.
    next->currentTask()->progress = 4;
    // Sent as an event, without the button, so this part checks the model and the screen's state
    // and not the row's tap.
    game.dispatch(make<TodoEvent>(TodoEvent::COLLECT, 1));
    respond(game, R"([{"module": "todo_list", "success": true, "data": {"finish": {"task_id": 1, "group_id": null,
                       "quest_level": 0, "amount": 0, "progress": 0, "hardmode": false, "reward": []}}}])");
    EXPECT_EQ(screen->mainView()->currentState(), TodoController::EMPTY_STATE);
    EXPECT_FALSE(model->isTaskAvailable);
}

TEST_P(TodoScreen, MoreTasksThanTheListShowsAreReachedByADragAndTheWheel) {
    std::string tasks;
    for (int id = 1; id <= 6; ++id) {
        // The first task opens the object with a brace and the others follow a comma; the closing
        // brace is added after the loop. Progress runs 1, 2, 3, 4, 0, 1, within the amount of 4.
        tasks += fmt::format(R"({}"t{}": {})", tasks.empty() ? "{" : ", ", id, task(id, "1", 1, 4, id % 5));
    }
    start(tasks + "}");
    open();
    ui::ListControl& list = *screen->listToDo;
    // Without rows beyond the window the scrolling below could not fail.
    ASSERT_GT(list.maxScrollPosition(), 0);

    EXPECT_GT(dragUpThenWheelDown(list), 0);
    EXPECT_EQ(list.scrollPosition(), list.maxScrollPosition());
    // The sixth task is the last one, so finding its row proves that the end was drawn and not
    // just scrolled to.
    EXPECT_TRUE(rows().contains(6));
    picture("todo-scrolled");
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, TodoScreen, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Phone" : "Tablet"; });

} // namespace
} // namespace duzeva::game
