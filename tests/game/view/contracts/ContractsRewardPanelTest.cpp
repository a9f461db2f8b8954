/*
 * Checks the reward panel of a contract through the states it can take: running, ready to collect,
 * play again and waiting for the next contract. Four quests differ in reward and start time, and
 * show() picks one by level, starts the game on it and hands the panel the reward data built from
 * the model. Tests then compare the view's state and controls, press buttons by dispatching their
 * signals, and ask the timer whether the countdown is registered.
 */
#include "../GameUITest.h"
#include "game/core/StaticContext.h"
#include "game/core/Timers.h"
#include "game/model/contractors/ContractsHelper.h"
#include "game/model/contractors/ContractsSharedRewardDTO.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/view/contracts/shared/reward/ContractsSharedRewardController.h"
#include "host/testing/OffscreenGraphics.h"
#include "runtime/Json.h"
#include "support/game/model/TestGame.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <iostream>

namespace duzeva::game {
namespace {

/// Contractor "c" of four quests: a lamp, two lamps, nothing for the player, and one that starts in 2027.
class ContractsRewardPanel : public GameUITest {
protected:
    // Only prepares data; the game starts in show(), because the saved record differs from test to
    // test. The rewards differ by context: "player" and "player_final" go to the player, while the
    // "contractor" reward of the third quest does not. The start time of the fourth quest is in
    // seconds and still ahead of the test clock, which makes it the next contract.
    ContractsRewardPanel() {
        game.addDefinitions(R"({
            "decoration": [{"id": "lamp", "name_loca_key": "LAMP"}],
            "contractor": [{"id": "c", "from_level": 1, "order_id": 1, "start_time": 0, "end_time": 0,
                            "quest_count": 4, "loca_name": "C_NAME", "starting_screen_loca": "C_HELLO"}],
            "quest": [{"id": "q1", "contractor_id": "c", "quest_level": 1, "xp": 10, "start_time": 0, "objective": [],
                       "reward": [{"id": "1", "context": "player", "object_def_type": "decoration",
                                   "object_def_id": "lamp", "amount": 1}]},
                      {"id": "q2", "contractor_id": "c", "quest_level": 2, "xp": 10, "start_time": 0, "objective": [],
                       "reward": [{"id": "1", "context": "player_final", "object_def_type": "decoration",
                                   "object_def_id": "lamp", "amount": 2}]},
                      {"id": "q3", "contractor_id": "c", "quest_level": 3, "xp": 10, "start_time": 0, "objective": [],
                       "reward": [{"id": "1", "context": "contractor", "object_def_type": "material",
                                   "object_def_id": "1", "amount": 5}]},
                      {"id": "q4", "contractor_id": "c", "quest_level": 4, "xp": 10, "start_time": 1800000000,
                       "objective": [], "reward": []}]})");
        game.addData(R"({"trains_player": {"level": 5}})");
    }

    // The panel is null when show() did not get as far as making it. Otherwise onDeinit() takes
    // the countdown off the shared timer, which outlives the fixture. One test has called it
    // already by then, so a second call must do no harm.
    ~ContractsRewardPanel() override {
        if (panel) {
            panel->onDeinit();
        }
    }

    /// Starts with "c" at a quest of `level`, and shows its reward.
    void show(int level, bool finished, std::string_view progress = R"({"1": {"amount": 1}})") {
        // To be called once per test, since it also starts the game. The record has to be set
        // before start(). The default progress is not empty on purpose: at level 1 an unfinished
        // quest with empty progress opens the play-again state.
        game.initialData.set("contractor", parseJson(fmt::format(R"({{"c": {{"contractor_def_id": "c",
            "station_id": "s", "is_finished": false, "quest": {{"level": {}, "is_finished": {}, "progress": {}}}}}}})",
                                                                 level, finished, progress)));
        game.start();
        screenGraphics = std::make_unique<host::OffscreenGraphics>(1280, 720);
        load(false);
        StaticContext::setLocalization(texts);
        // The greeting holds a comma of its own, so only the first comma of a line separates key
        // from text.
        texts->parseCSV("C_NAME,Ada\nC_HELLO,Hello, I am %s. Will you help me?\nLAMP,Lamp\n");
        view = factory->generateView("contractsDetailObjectives");
        framework->addChildAt(view->root(), 0);
        panel = make<ContractsSharedRewardController>(view.get(), factory, true);
        // Injection comes before update(), so that the panel has its services when the first data
        // arrives.
        game.context->injectInto(panel);
        const auto& model = *game.get<IContractorsModel>();
        panel->update(ContractsHelper::createContractRewardDTO(model.getContractor("c"), model));
        settle(2);
    }

    template <class T = ui::IBaseControl>
    Ref<T> control(const std::string& id) const {
        return view->component<T>(id);
    }

    bool ticking() const {
        return Timers::instance()->hasEverySecond(bound(panel.get(), &ContractsSharedRewardController::onEverySecond));
    }

    TestGame game;
    std::unique_ptr<host::OffscreenGraphics> screenGraphics;
    Ref<ui::View> view;
    Ref<ContractsSharedRewardController> panel;
};

TEST_F(ContractsRewardPanel, AnObjectOfOneHidesItsCount) {
    show(1, false);
    EXPECT_EQ(view->currentState(), "default");
    // The label is still filled with "1x"; it is the group around it that hides the count.
    EXPECT_EQ(control<ui::IHaveText>("lblRewardItemCount")->text(), "1x");
    EXPECT_FALSE(control("grpRewardItemCount")->visible());
    EXPECT_TRUE(control("imgRewardItem")->visible());
    EXPECT_FALSE(control("lblRewardMaterialCount")->visible());
    EXPECT_EQ(control<ui::IHaveText>("lblContractProgress")->text(), "Contract 1 of 4");
    EXPECT_EQ(panel->stateForAttributes(), "default") << "White rows are for the phone's detail only";
}

TEST_F(ContractsRewardPanel, AQuestWithoutAPlayersRewardShowsNothingOfZero) {
    // The third quest gives 5 units of material to the contractor. The player's panel must not
    // show that 5, and falls back to the material label with 0 and no item image.
    show(3, false);
    EXPECT_EQ(control<ui::IHaveText>("lblRewardMaterialCount")->text(), "0");
    EXPECT_TRUE(control("lblRewardMaterialCount")->visible());
    EXPECT_FALSE(control("imgRewardItem")->visible());
}

TEST_F(ContractsRewardPanel, OneTapCollectsOnceWithThePublishChoice) {
    show(2, true);
    EXPECT_EQ(view->currentState(), "COLLECT");
    EXPECT_EQ(control<ui::IHaveText>("lblRewardItemCount")->text(), "2x");
    EXPECT_TRUE(control("grpRewardItemCount")->visible()) << "An object of two shows its count";
    std::cout << "screenshot: " << screenshot("contract-reward-collect-tablet").string() << "\n";
    std::vector<bool> collected;
    panel->onCollect().add(unowned([&](bool publish) { collected.push_back(publish); }));
    // The check box is set before the tap, as its value at that moment is what the signal carries.
    // Starting from a selected box shows that the choice is passed on and is not just a default of
    // false.
    control<ui::ICanBeSelected>("btnCheck")->setSelected(true);
    const auto collect = control<ui::IHaveInteraction>("btnCollect");
    EXPECT_TRUE(collect->enabled());
    // The signal is dispatched directly, without a pointer event. The button's enabled flag is
    // therefore checked on its own, as it is what holds off a second tap.
    collect->onTriggered().dispatch();
    EXPECT_FALSE(collect->enabled());
    EXPECT_THAT(collected, testing::ElementsAre(true));
}

TEST_F(ContractsRewardPanel, ThePlayAgainStateGreetsByNameAndConfirms) {
    // Same level and same unfinished quest as in the first test; the empty progress alone turns
    // "default" into "PLAY_AGAIN". The %s in the greeting takes the contractor's name.
    show(1, false, "{}");
    EXPECT_EQ(view->currentState(), "PLAY_AGAIN");
    EXPECT_EQ(control<ui::IHaveText>("lblText")->text(), "Hello, I am Ada. Will you help me?");
    std::cout << "screenshot: " << screenshot("contract-reward-play-again-tablet").string() << "\n";
    int confirmed = 0;
    panel->onConfirmPlayAgain().add(unowned([&] { ++confirmed; }));
    control<ui::IHaveInteraction>("btnPlayAgain")->onTriggered().dispatch();
    EXPECT_EQ(confirmed, 1);
}

TEST_F(ContractsRewardPanel, TheCountdownToTheNextContractTicksUntilThePanelIsLetGo) {
    show(4, false);
    EXPECT_EQ(view->currentState(), "NEXT_CONTRACT");
    EXPECT_TRUE(ticking());
    EXPECT_FALSE(control<ui::IHaveText>("lblH0")->text().empty()) << "The countdown shows at once";
    std::cout << "screenshot: " << screenshot("contract-reward-next-tablet").string() << "\n";
    // Calling updateState() again without new data must neither drop the timer registration nor
    // need a new update() to get it back.
    panel->updateState();
    EXPECT_TRUE(ticking()) << "An unchanged state changes nothing";
    panel->onDeinit();
    EXPECT_FALSE(ticking());
}

} // namespace
} // namespace duzeva::game
