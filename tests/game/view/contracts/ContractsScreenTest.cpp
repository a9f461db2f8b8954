/*
 * Drives the whole contracts screen, list, detail, objectives and reward, once in the tablet
 * layout and once in the phone layout. The fixture prepares nine contractors, each standing for
 * one situation. start() builds the game, display and controller; open() then runs the screen with
 * a configuration and collects its answers. Tests may open the same screen several times, with
 * deinit() between the openings, so rows and controllers are reused and must not carry anything
 * over. A second suite, for the phone alone, covers its richer list rows and their countdowns.
 */
#include "../GameUITest.h"
#include "../station/TestContent.h"
#include "core/context/IApplicationContext.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/Timers.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/QuestDefinitionObjective.h"
#include "game/model/contractors/ContractObjectiveDTO.h"
#include "game/model/contractors/ContractorEvents.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/ContractsConfig.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/DialogId.h"
#include "game/view/contracts/ContractsScreenController.h"
#include "game/view/contracts/detail/ContractsDetailController2.h"
#include "game/view/contracts/detail/ObjectivesController.h"
#include "game/view/contracts/list/ContractsListController.h"
#include "game/view/contracts/list/ContractsListRendererDTO.h"
#include "game/view/contracts/list/ContractsListRendererMobile.h"
#include "game/view/contracts/shared/objective/ContractsSharedObjectiveController.h"
#include "game/view/contracts/shared/objective/ContractsSharedObjectivePreviewController.h"
#include "game/view/contracts/shared/objective/ContractsSharedObjectiveRenderer.h"
#include "game/view/contracts/shared/objective/controller/NewObjectivesController.h"
#include "game/view/contracts/shared/objective/controller/ObjectiveItemControllers.h"
#include "game/view/contracts/shared/reward/ContractsSharedRewardController.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "host/testing/OffscreenGraphics.h"
#include "runtime/Class.h"
#include "runtime/Json.h"
#include "support/game/model/TestGame.h"
#include "support/game/model/TestServices.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/control/Slider.h"
#include "ui/control/scroller/Scroller.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListRenderer.h"
#include "ui/view/View.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <iostream>

namespace duzeva::game {
namespace {

using testing::ElementsAre;

/// In order: "eng", whose contract runs with a delivery of wood at 5 of 10, lamps to place at 1 of 3 and any
/// decoration to clear; "waiting", whose reward waits; "harbour", from level 9; "either", whose either-or contract has
/// 1234.7 of 2000 wood or 10 of 10 nails; "next", whose second contract begins in 90 days; "fresh", played again and
/// not yet begun; "done", whose every contract is fulfilled; "blank", at a contract that the table lacks; "last", at
/// her last contract for now. The player is at level 5.
class ContractsScreen : public GameUITest, public testing::WithParamInterface<bool> {
protected:
    static constexpr double DAY_MS = 86'400'000;

    ContractsScreen() {
        // The test clock counts in milliseconds, while start times in the definitions are in
        // seconds, hence the division. Ninety days put the start 7,776,000 seconds after the
        // clock's start.
        const double later = (TestGame::START_TIME + 90 * DAY_MS) / 1000;
        // Braces are doubled only in the format string itself. The objective lists further down
        // are arguments, inserted as they are, so their braces stay single.
        game.addDefinitions(fmt::format(
            R"({{
            "decoration": [{{"id": "lamp", "name_loca_key": "LAMP"}}],
            "blocker": [{{"id": "rock", "name_loca_key": "ROCK"}}],
            "contractor": [{}],
            "quest": [{}]}})",
            contractor("eng", 1, 1) + "," + contractor("waiting", 2, 1) + "," + contractor("harbour", 3, 9) + "," +
                contractor("either", 4, 1) + "," + contractor("next", 5, 1) + "," + contractor("fresh", 6, 1) + "," +
                contractor("done", 7, 1) + "," + contractor("blank", 8, 1) + "," + contractor("last", 9, 1),
            quest("eng", 1, 0, false,
                  R"([{"id": "1", "action": "get", "object_def_type": "material",
                                                   "object_def_id": "5", "amount": 10},
                                                  {"id": "2", "action": "add", "object_def_type": "decoration",
                                                   "object_def_id": "lamp", "amount": 3},
                                                  {"id": "3", "action": "remove", "object_def_type": "decoration",
                                                   "object_def_id": "", "amount": 2}])") +
                "," + quest("waiting", 1, 0, false, "[]") + "," + quest("harbour", 1, 0, false, "[]") + "," +
                quest("either", 1, 0, true,
                      R"([{"id": "1", "action": "get", "object_def_type": "material",
                                                       "object_def_id": "5", "amount": 2000},
                                                      {"id": "2", "action": "get", "object_def_type": "material",
                                                       "object_def_id": "6", "amount": 10}])") +
                "," + quest("next", 2, later, false, "[]") + "," + quest("fresh", 1, 0, false, "[]") + "," +
                quest("done", 3, 0, false, "[]") + "," + quest("last", 2, 0, false, "[]")));
        game.addData(R"({"trains_player": {"level": 5}})");
        // The records decide the states. "waiting" has a finished quest but an unfinished
        // contractor, and "done" has both finished. "fresh" is at level 1 with empty progress,
        // while "last" carries a progress entry. "blank" stands at level 2, for which the
        // definitions above hold no quest.
        game.initialData.set(
            "contractor",
            parseJson("{" + record("eng", 1, false, R"({"1": {"amount": 5}, "2": {"amount": 1}, "3": {"amount": 0}})") +
                      "," + record("waiting", 1, true, "{}") + "," + record("harbour", 1, false, "{}") + "," +
                      record("either", 1, false, R"({"1": {"amount": 1234.7}, "2": {"amount": 10}})") + "," +
                      record("next", 2, false, "{}") + "," + record("fresh", 1, false, "{}") + "," +
                      record("done", 3, true, "{}", true) + "," + record("blank", 2, false, "{}") + "," +
                      record("last", 2, false, R"({"exists": {"amount": 0}})") + "}"));
    }

    // The screen ends first so that it lets go of its rows, then the row cache is emptied. The
    // collection comes last and can take what both steps released.
    ~ContractsScreen() override {
        endController(screen);
        // The pooled rows belong to this test's package.
        AttributeRendererFactory::clearCached();
        collectGarbage();
    }

    // Mind the order: the parameters are order, then level, but the text names from_level first
    // and the arguments are swapped to match. contractor("harbour", 3, 9) gives order_id 3 and
    // from_level 9.
    static std::string contractor(const std::string& id, int order, int level) {
        return fmt::format(R"({{"id": "{}", "from_level": {}, "order_id": {}, "quest_count": 3, "difficulty": 1,
                               "start_time": 0, "end_time": 0, "loca_name": "N_{}", "resource_id": "engineer",
                               "starting_screen_loca": "HELLO_{}", "loca_key_pactio_title": "CONTRACT_TITLE",
                               "loca_key_pactio_body_1": "HELLO_{}", "loca_key_pactio_body_2": "CONTRACT_TERMS",
                               "loca_key_pactio_reward": "CONTRACT_REWARD"}})",
                           id, level, order, id, id, id);
    }

    // The quest id is the contractor id with the level behind it, so quest("next", 2, ...) becomes
    // "next2". startTime is in seconds, `either` makes one fulfilled objective enough, and
    // `objectives` must be a complete JSON array. The reward is the same for each quest: 300 of
    // material "1", for the player.
    static std::string quest(const std::string& contractorId, int level, double startTime, bool either,
                             const std::string& objectives) {
        return fmt::format(R"({{"id": "{}{}", "contractor_id": "{}", "quest_level": {}, "xp": 40,
                               "start_time": {}, "dual_condition": {}, "name_loca_key": "Q_{}",
                               "description_loca_key": "QI_{}", "objective": {},
                               "reward": [{{"id": "1", "context": "player", "object_def_type": "material",
                                           "object_def_id": "1", "amount": 300}}]}})",
                           contractorId, level, contractorId, level, startTime, either, contractorId, contractorId,
                           objectives);
    }

    // There are two finished flags: `finished` belongs to the current quest, `contractFinished` to
    // the contractor as a whole. `progress` is a JSON object keyed by objective id, so key "2" of
    // "eng" counts the lamps.
    static std::string record(const std::string& id, int level, bool finished, const std::string& progress,
                              bool contractFinished = false) {
        return fmt::format(R"("{}": {{"contractor_def_id": "{}", "station_id": "s_{}", "is_finished": {},
                                "owned_extension": {{}},
                                "quest": {{"level": {}, "is_finished": {}, "progress": {}}}}})",
                           id, id, id, contractFinished, level, finished, progress);
    }

    bool phone() const { return GetParam(); }
    const char* layout() const { return phone() ? "phone" : "tablet"; }

    // Kept out of the constructor so that a test can add definitions of its own first, as the
    // delivery test does. The factory is mapped into the context before the controller is created
    // from that same context.
    void start() {
        game.start();
        const int width = phone() ? 1560 : 1280;
        display.emplace(width, 720);
        load(phone(), width, 720);
        StaticContext::setLocalization(texts);
        texts->parseCSV("N_eng,Ada the engineer\nN_waiting,Wim the miller\nN_harbour,Morgan the harbour master\n"
                        "N_either,Erik the smith\nN_next,Nora the baker\nN_fresh,Fay the farmer\n"
                        "N_done,Dora the potter\nN_blank,Bo the carter\nN_last,Lea the weaver\nHELLO_done,Thank you "
                        "for the new kilns!\n"
                        "HELLO_fresh,Hello! My farm needs a railway. Will you help me?\n"
                        "Q_eng,Light the yard\nQI_eng,Bring wood, put up three lamps and clear away the old ones.\n"
                        "Q_either,Tools for the forge\nQI_either,Bring either wood or nails for the forge.\n"
                        "LAMP,Lamp\n");
        game.context->mapBorrowed<ui::UIFactory>(factory);
        screen = createController<ContractsScreenController>(*game.context);
    }

    // An empty contractor id leaves the choice of contractor to the screen. Call deinit() before
    // opening again, as the tests here do.
    void open(bool fromPlayerStation = true, const std::string& contractorId = {}) {
        responder = respondAndStart(screen, make<ContractsConfig>(fromPlayerStation, contractorId), answers);
        // The view stays in the display tree when the screen is closed by deinit(), so it is added
        // on the first opening only.
        if (!screen->view()->parent()) {
            framework->addChildAt(screen->view(), 0);
        }
        settle();
    }

    void picture(const std::string& name) {
        std::cout << "screenshot: " << screenshot(fmt::format("contracts-{}-{}", name, layout())).string() << "\n";
    }

    // The state of the outer view. The nested detail view has a state of its own, and the two can
    // differ: a fresh contractor on the phone has "DETAIL" outside and "PLAY_AGAIN" inside.
    std::string state() const { return screen->mainView()->currentState(); }

    // The objective rows lie three levels down: the main view holds the detail view, that holds
    // the objective list, and the list holds the group of rows. These helpers look the parts up
    // anew on each call and dereference them unchecked, so a missing part ends the test hard.
    ui::NestedView& detailView() const { return *screen->mainView()->component<ui::NestedView>("cfcObjectives"); }
    ui::NestedView& objectiveList() const {
        return *detailView().component<ui::NestedView>(ObjectivesController::OBJECTIVE_LIST);
    }
    ui::ICanHaveChildren& objectiveRows() const {
        return *objectiveList().component<ui::ICanHaveChildren>("grpContractObjectives");
    }

    /// The control of that id in the objective row at `index`.
    template <class T>
    Ref<T> rowControl(int index, const std::string& id) const {
        // Null when the row has no such control, which a test uses to tell the either-or line from
        // a real objective row.
        return as<T>(find(objectiveRows().getChildAt(index), id));
    }

    // Searches depth first and returns the first control with the id, the starting control
    // included. A null start comes back as null, and a control that is no group ends its branch
    // because the loop condition tests `group` first.
    static Ref<ui::IBaseControl> find(const Ref<ui::IBaseControl>& control, const std::string& id) {
        if (!control || control->id() == id) {
            return control;
        }
        const auto group = as<ui::ICanHaveChildren>(control);
        for (int i = 0; group && i < group->numChildren(); ++i) {
            if (auto found = find(group->getChildAt(i), id)) {
                return found;
            }
        }
        return nullptr;
    }

    /// The phone's row that shows this contractor now.
    Ref<ContractsListRendererMobile> row(const std::string& id) const {
        // Renderers are reused, so a row belongs to a contractor only until the next scroll or
        // update. Tests therefore ask again after such a step instead of keeping the old result,
        // unless they want to watch that very renderer.
        for (const auto& renderer :
             screen->mainView()->component<ui::ListControl>("listContractors")->getRendererPool()) {
            const auto controller = as<ContractsListRendererMobile>(renderer->getController());
            const auto dto = controller ? as<ContractsListRendererDTO>(controller->data().asObject()) : nullptr;
            if (dto && dto->contractorId() == id && renderer->view()->visible()) {
                return controller;
            }
        }
        return nullptr;
    }

    static bool ticking(ContractsListRendererMobile* row) {
        return Timers::instance()->hasEverySecond(bound(row, &ContractsListRendererMobile::onEverySecond));
    }

    // The reward panel of the detail has its own timer entry, apart from the countdown of a list
    // row that ticking() asks for.
    bool rewardTicking() const {
        const auto& reward = screen->detailController()->objectivesController()->rewardController();
        return Timers::instance()->hasEverySecond(bound(reward.get(), &ContractsSharedRewardController::onEverySecond));
    }

    TestGame game;
    std::optional<host::OffscreenGraphics> display;
    /// Only for the tests that look at pictures, which it serves.
    std::optional<TestContent> content;
    Ref<ContractsScreenController> screen;
    Ref<ActionResponder> responder;
    std::vector<std::string> answers;
};

TEST_P(ContractsScreen, OpensOnTheWaitingRewardFromThePlayersStationOnTheTabletAlone) {
    start();
    open();
    // With no contractor named, the phone stays on its list and selects nothing. The tablet shows
    // list and detail together and goes straight to the contractor whose reward waits.
    if (phone()) {
        EXPECT_EQ(state(), "default");
        EXPECT_FALSE(screen->selectedContractorId());
        picture("list");
        return;
    }
    EXPECT_EQ(screen->selectedContractorId(), "waiting");
    EXPECT_EQ(state(), "DETAIL");
    EXPECT_EQ(detailView().currentState(), "COLLECT");
    picture("collect");

    screen->showDetail("harbour");
    EXPECT_EQ(screen->selectedContractorId(), "waiting") << "A contractor above the player's level opens nothing";
}

TEST_P(ContractsScreen, OpenedForAContractorSelectsItAndShowsItsState) {
    // Expected state of the outer view and of the nested detail view, kept apart because they do
    // not always agree.
    struct Case {
        const char* contractorId;
        const char* screenState;
        const char* detailState;
    };
    start();
    // One screen goes through the contractors in turn, so each case also starts from whatever the
    // previous one left in the views. "fresh" is the only one whose outer state depends on the
    // layout.
    for (const Case& c : {Case{"eng", "DETAIL", "default"}, Case{"either", "DETAIL", "default"},
                          Case{"next", "NEXT_CONTRACT", "NEXT_CONTRACT"},
                          Case{"fresh", phone() ? "DETAIL" : "PLAY_AGAIN", "PLAY_AGAIN"},
                          Case{"done", "FINISHED", "FINISHED"}, Case{"last", "DETAIL", "UNFINISHED"}}) {
        SCOPED_TRACE(c.contractorId);
        open(false, c.contractorId);
        EXPECT_EQ(screen->selectedContractorId(), c.contractorId);
        EXPECT_EQ(state(), c.screenState);
        EXPECT_EQ(detailView().currentState(), c.detailState);
        picture(c.contractorId);
        // Closes the screen before the next round opens it again; the view itself stays in place.
        screen->deinit();
    }
}

TEST_P(ContractsScreen, AContractThatTheTableLacksShowsTheHeadBlockAlone) {
    start();
    // The contractor is known, so the name can be shown, but there is no quest at level 2 to fill
    // the detail. The nested view is hidden as a whole instead of appearing with empty fields.
    open(false, "blank");
    EXPECT_EQ(screen->selectedContractorId(), "blank");
    EXPECT_EQ(screen->mainView()->component<ui::IHaveText>("lblContractorName")->text(), "Bo the carter");
    EXPECT_FALSE(detailView().visible());
}

TEST_P(ContractsScreen, ObjectiveRowsShowTheirAmountsInTheirColours) {
    start();
    open(false, "eng");
    // The colour of an amount that has been reached depends on the layout: white on the phone,
    // grey on the tablet. An amount still short is the same red on both, as with 5 of 10 wood.
    const std::uint32_t reached = phone() ? 0xFFFFFF : 0x666666;
    ASSERT_EQ(objectiveRows().numChildren(), 3);
    EXPECT_EQ(rowControl<ui::IHaveText>(0, "lblValue1")->text(), "5");
    EXPECT_EQ(rowControl<ui::IHaveText>(0, "lblValue1")->textColor(), 0xEB3223);
    // Objects to place have one combined label, unlike a delivery, which splits its amounts into
    // lblValue1 and lblValue2.
    EXPECT_EQ(rowControl<ui::IHaveText>(1, "lblProgressNumber")->text(), "1 / 3");
    EXPECT_EQ(objectiveList().currentState(), "default");
    EXPECT_EQ(screen->detailController()->objectivesController()->rewardController()->stateForAttributes(),
              phone() ? "WHITE" : "default");

    screen->deinit();
    open(false, "either");
    // Two objectives give three children, because the either-or line is a child of the same group.
    // The second objective is thus at index 2, not 1.
    ASSERT_EQ(objectiveRows().numChildren(), 3) << "row, either-or line, row";
    // The saved 1234.7 is cut down to 1 234; rounding would give 1 235 and claim wood that is not
    // there yet. Thousands are set apart.
    EXPECT_EQ(rowControl<ui::IHaveText>(0, "lblValue1")->text(), "1 234");
    EXPECT_EQ(rowControl<ui::IHaveText>(0, "lblValue2")->text(), "2 000");
    EXPECT_FALSE(rowControl<ui::IHaveText>(1, "lblValue1"));
    EXPECT_EQ(rowControl<ui::IHaveText>(2, "lblValue1")->text(), "10");
    EXPECT_EQ(static_cast<std::uint32_t>(rowControl<ui::IHaveText>(2, "lblValue1")->textColor()), reached);
    EXPECT_EQ(objectiveList().currentState(), "OR");
}

TEST_P(ContractsScreen, AnObjectToClearOfAKindWithoutAnIconShowsItsThumbnailAlone) {
    start();
    open(false, "eng");
    const auto rock = StaticContext::getDefinitions()->getDefinition(ObjectType::BLOCKER, "rock");
    ASSERT_TRUE(rock);
    // This objective is not part of the contractor's quest. It is built by hand and given straight
    // to the panel, so the case needs no definition of its own in the fixture. The quest only
    // serves as the frame that the data object asks for.
    const auto objective = make<QuestDefinitionObjective>(parseJson(
        R"({"id": "9", "action": "remove", "object_def_type": "blocker", "object_def_id": "rock", "amount": 1})"));
    const auto quest = game.context->getService<IContractorsModel>()->getQuestDefinition("eng", 1);
    const auto objectives = make<ContractObjectiveDTO>(
        quest, "", "", "", std::vector{make<ObjectiveTaskDTO>(objective, 0, rock, std::nullopt)});
    auto& panel = *screen->detailController()->objectivesController()->objectiveController();
    EXPECT_NO_THROW(panel.update(false, "eng", objectives));
    // The three rows of "eng" give way to a single one, so update() replaces the rows and does not
    // add to them.
    EXPECT_EQ(objectiveRows().numChildren(), 1);
}

TEST_P(ContractsScreen, ADeliveryRowReportsItsTapAndASecondClearLeavesTheReusedRowAlone) {
    // Added before start(), as with the fixture's own definitions. The train set names its
    // locomotive by id, so both have to exist for the preview drawn near the end of this test.
    game.definitions.add(ObjectType::LOCOMOTIVE, {{"id", "reach"}, {"width2", 600}});
    game.definitions.add(ObjectType::TRAIN_SET, {{"id", "set"}, {"locomotive_def_id", "reach"}});
    start();
    open(false, "eng");
    const auto quest = game.context->getService<IContractorsModel>()->getQuestDefinition("eng", 1);
    // Builds a delivery without a named object, with 1 of 2 done. Only action and type vary, so
    // two calls give two different objectives that can be served by the same row.
    const auto deliver = [&](const char* action, const char* type) {
        const auto objective = make<QuestDefinitionObjective>(parseJson(
            fmt::format(R"({{"id": "9", "action": "{}", "object_def_type": "{}", "object_def_id": "", "amount": 2}})",
                        action, type)));
        return make<ContractObjectiveDTO>(quest, "", "", "",
                                          std::vector{make<ObjectiveTaskDTO>(objective, 1, nullptr, std::nullopt)});
    };
    auto& panel = *screen->detailController()->objectivesController()->objectiveController();
    std::vector<std::string> tapped;
    // Listens on the controller of all rows and not on a single row, so the one listener hears
    // taps across the updates below.
    panel.objectivesController()->onItemTrigger().add(
        unowned([&](QuestDefinitionObjective* objective) { tapped.push_back(objective->action()); }));

    panel.update(false, "eng", deliver("send_wagons", "material"));
    ASSERT_EQ(objectiveRows().numChildren(), 1);
    // The reference keeps the first item controller alive after the panel has moved on, so that
    // its clear() can be called again later.
    const Ref first = as<DeliveryTrainController>(panel.objectivesController()->controllers().at(0));
    ASSERT_TRUE(first);
    // Held to recognise the row: if the same icon object turns up after the next update, the row
    // came from the pool. The checks that follow would prove nothing with a new row, hence the
    // assertion on it.
    const Ref icon = rowControl<ui::IHaveSkin>(0, "imgTrainCommon");
    EXPECT_EQ(icon->skin(), factory->getTexture("material-wagon-icon"));
    EXPECT_EQ(rowControl<ui::IHaveText>(0, "lblValue1")->text(), "1");
    rowControl<ui::IHaveInteraction>(0, "btnHit")->onTriggered().dispatch();
    EXPECT_EQ(tapped, std::vector<std::string>{"send_wagons"});

    // Any train set cannot be tapped; the pooled row now serves it.
    panel.update(false, "eng", deliver("send_train", "train_set"));
    ASSERT_EQ(rowControl<ui::IHaveSkin>(0, "imgTrainCommon"), icon) << "the row was not reused";
    EXPECT_EQ(icon->skin(), factory->getTexture("train-icon"));
    EXPECT_FALSE(rowControl<ui::IHaveInteraction>(0, "btnHit")->enabled());
    // The update has already cleared the first controller once, so it no longer holds an
    // objective. The call below is its second clear, made while the row's controls show something
    // else.
    EXPECT_FALSE(first->current());

    first->clear();
    EXPECT_EQ(icon->skin(), factory->getTexture("train-icon")) << "a second clear blanked another objective's row";
    // A dispatched signal gets past the disabled state that would stop a real tap. The count going
    // from 1 to 2 shows that exactly one listener sits on the button.
    rowControl<ui::IHaveInteraction>(0, "btnHit")->onTriggered().dispatch();
    EXPECT_EQ(tapped.size(), 2u) << "only the row's own controller hears it";

    // A train set's picture is drawn into the row's panel, and taken out of it when the row serves another objective.
    const Ref set = StaticContext::getDefinitions()->getDefinition(ObjectType::TRAIN_SET, "set");
    ASSERT_TRUE(set);
    const auto objective = make<QuestDefinitionObjective>(parseJson(
        R"({"id": "9", "action": "send_train_set", "object_def_type": "train_set", "object_def_id": "set",
            "amount": 1})"));
    // This objective names a definite set, unlike the one before it, so the row draws a picture.
    // Such a picture is a child added at run time, which a change of skin or visibility would not
    // remove.
    panel.update(false, "eng",
                 make<ContractObjectiveDTO>(quest, "", "", "",
                                            std::vector{make<ObjectiveTaskDTO>(objective, 0, set, std::nullopt)}));
    const Ref preview = rowControl<ui::ICanHaveChildren>(0, "grpTrainPreview");
    EXPECT_EQ(preview->numChildren(), 1);
    panel.update(false, "eng", deliver("send_wagons", "material"));
    ASSERT_EQ(rowControl<ui::ICanHaveChildren>(0, "grpTrainPreview"), preview) << "the row was not reused";
    EXPECT_EQ(preview->numChildren(), 0) << "the train set's picture stayed in the reused row";
}

TEST_P(ContractsScreen, TheSliderFollowsTheObjectivesScroller) {
    start();
    open(false, "eng");
    auto& scroller = *objectiveList().component<ui::Scroller>("scrContractObjectives");
    auto& slider = *objectiveList().component<ui::Slider>("sldContractObjectives");
    // The range is forced by hand, so the result does not depend on how tall three rows are in
    // either layout. The slider takes it over in the next frame, hence the settling before the
    // checks.
    scroller.setMaxScrollPosition(240);
    settle(1);
    EXPECT_TRUE(slider.visible());
    EXPECT_EQ(slider.min(), 0);
    EXPECT_EQ(slider.max(), 240);
    // Slider values are rounded to whole scroll positions, with a half going up: 12.5 becomes 13
    // and 12.4 becomes 12.
    slider.setValue(12.5);
    EXPECT_EQ(scroller.scrollPosition(), 13);
    slider.setValue(12.4);
    EXPECT_EQ(scroller.scrollPosition(), 12);
    // With nothing to scroll the slider disappears instead of standing at an empty range.
    scroller.setMaxScrollPosition(0);
    settle(1);
    EXPECT_FALSE(slider.visible());
}

TEST_P(ContractsScreen, TheDetailTurnsItsButtonsIntoContractorEvents) {
    start();
    // The plain COLLECT is recorded too, although it is not expected. If the check box were
    // ignored, or both events were sent, the exact list at the end would fail.
    game.record({ContractorEvent::COLLECT, ContractorEvent::COLLECT_PUBLISH, ContractorEvent::OBJECTIVE_DETAIL,
                 ContractorEvent::VISIT, "TrainManagementEvent.OPEN"});
    open(false, "waiting");
    // This reference is kept across closing and reopening. The last line reads through it, which
    // shows that the same detail controller now serves "eng".
    const auto& detail = *screen->detailController();
    detailView().component<ui::ICanBeSelected>("btnCheck")->setSelected(true);
    detailView().component<ui::IHaveInteraction>("btnCollect")->onTriggered().dispatch();
    screen->mainView()->component<ui::IHaveInteraction>("btnVisit")->onTriggered().dispatch();
    screen->mainView()->component<ui::IHaveInteraction>("btnSend")->onTriggered().dispatch();
    screen->deinit();
    open(false, "eng");
    // Index 1 is the row of lamps to place; its tap is the fourth event, after the three from the
    // first opening.
    rowControl<ui::IHaveInteraction>(1, "btnHit")->onTriggered().dispatch();
    EXPECT_THAT(game.takeEvents(), ElementsAre(ContractorEvent::COLLECT_PUBLISH, ContractorEvent::VISIT,
                                               "TrainManagementEvent.OPEN", ContractorEvent::OBJECTIVE_DETAIL));
    EXPECT_EQ(detail.contractorVO()->contractorId(), "eng");
}

TEST_P(ContractsScreen, TheSelectedContractorsEndClosesTheScreenFromThePlayersStation) {
    start();
    open(true, "");
    // Selects the contractor by hand, because the opening itself leaves the phone without a
    // selection and the tablet on "waiting".
    screen->showDetail("eng");
    game.dispatch(make<ContractorEvent>(ContractorEvent::HAS_EXPIRED, "eng"));
    ASSERT_EQ(game.gui()->dialogs.size(), 1u);
    EXPECT_EQ(game.gui()->dialogs[0].id, DialogId::CONTRACTOR_EXPIRED);
    // The expiry alone only brings up the dialog. The screen answers with the close action after
    // the player has confirmed it.
    game.gui()->dialogs[0].responder->onAction().dispatch(game.gui()->dialogs[0].responder.get(), "ok");
    EXPECT_THAT(answers, ElementsAre(ActionResponder::ACTION_CLOSE));

    answers.clear();
    screen->deinit();
    open(false, "eng");
    game.dispatch(make<ContractorEvent>(ContractorEvent::HAS_EXPIRED, "eng"));
    // The count of 1 is the dialog from the first half, as the list of dialogs is not emptied in
    // between. A second one would make it 2.
    EXPECT_EQ(game.gui()->dialogs.size(), 1u) << "Opened for a contractor, the screen leaves its end to the command";
    EXPECT_TRUE(answers.empty());
}

TEST_P(ContractsScreen, ClosingLeavesNothingOnTheTickerAndOpeningsLeaveNothingBehind) {
    start();
    // "next" is the contractor whose detail counts down, so this opening does put something on the
    // timer for deinit() to take off.
    open(false, "next");
    EXPECT_TRUE(rewardTicking());
    screen->deinit();
    EXPECT_FALSE(rewardTicking());

    // One opening and its responder are reused, so that only the screen's own objects are counted.
    const auto config = make<ContractsConfig>(false, "eng");
    // Reuses the configuration and skips the responder that open() would make anew, since objects
    // made by the test itself would show up in the count.
    const auto reopen = [&] {
        screen->setData(config);
        screen->init();
        settle(1);
        screen->deinit();
    };
    // One round runs before the baseline is taken, so that whatever is made once and then kept,
    // such as pooled rows, is already counted.
    reopen();
    settle(2);
    collectGarbage();
    const auto before = Class::census();
    // A hundred rounds make even one object left per opening stand out clearly from the baseline.
    for (int i = 0; i < 100; ++i) {
        reopen();
    }
    settle(2);
    collectGarbage();
    // Compares class by class, so a failure names the class that grew. A class absent from the
    // baseline must have no instances left at all; fewer than before is fine.
    for (const auto& [name, count] : Class::census()) {
        const auto found = before.find(name);
        EXPECT_LE(count, found == before.end() ? 0 : found->second) << name;
    }
}

/// The rich rows, which only the phone's package has.
using ContractsPhoneRows = ContractsScreen;

TEST_P(ContractsPhoneRows, ShowObjectivesOrRewardAndCountDownToTheNextContract) {
    start();
    open(true);
    ASSERT_TRUE(row("eng") && row("waiting"));
    const auto visible = [](ui::IView* nested) { return nested->root()->visible(); };
    // Both lookups go through row() each time, so they follow the contractor even when another
    // renderer has taken it over.
    const auto rewardOf = [this](const std::string& id) {
        return row(id)->view()->component<ui::IView>("nestedContractorInfo").get();
    };
    const auto objectivesOf = [this](const std::string& id) {
        return row(id)->view()->component<ui::IView>("nestedObjectivesInfo").get();
    };
    EXPECT_TRUE(visible(objectivesOf("eng")));
    EXPECT_FALSE(visible(rewardOf("eng")));
    EXPECT_TRUE(visible(rewardOf("waiting"))) << "A finished quest shows its reward";
    EXPECT_EQ(row("harbour")->view()->currentState(), "LOCKED");
    // The call goes straight to the row's handler, so the row itself has to refuse; a disabled
    // button would not be enough here.
    row("harbour")->onOpenTriggered();
    EXPECT_EQ(state(), "default") << "A locked row opens nothing";

    // "eng" is still running and showed its objectives a moment ago. The switch overrides that
    // choice for the rows already on display.
    screen->mainView()->component<ui::ICanBeSelected>("btnSwitch")->setSelected(true);
    settle(1);
    EXPECT_TRUE(visible(rewardOf("eng"))) << "The switch shows every reward";

    // row() finds visible renderers only, so the list is scrolled before "next" is looked up.
    screen->mainView()->component<ui::ListControl>("listContractors")->scrollToItem(4);
    settle(2);
    const auto next = row("next");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->view()->currentState(), "NEXT_CONTRACT");
    EXPECT_TRUE(ticking(next));
    // With 2900 milliseconds left the display reads 02, as started seconds are cut off. lblS0 is
    // the tens digit and lblS1 the units. The handler is called by hand, so no real second has to
    // pass.
    game.setServerTime(TestGame::START_TIME + 90 * DAY_MS - 2900);
    next->onEverySecond(0);
    EXPECT_EQ(next->view()->component<ui::IHaveText>("lblS1")->text(), "2");
    EXPECT_EQ(next->view()->component<ui::IHaveText>("lblS0")->text(), "0");
    picture("rows-next");
    // A tenth of a second past the start, the row must leave the countdown by itself and take its
    // callback off the timer.
    game.setServerTime(TestGame::START_TIME + 90 * DAY_MS + 100);
    next->onEverySecond(0);
    EXPECT_EQ(next->view()->currentState(), "default");
    EXPECT_FALSE(ticking(next));

    // Turning the clock back makes the contract lie ahead again, and update() has to put the row
    // back on the timer.
    game.setServerTime(TestGame::START_TIME);
    screen->update();
    ASSERT_TRUE(row("next"));
    EXPECT_TRUE(ticking(row("next")));
    // The renderer is held on to, because after closing the question is about this very object and
    // no longer about whichever row shows "next".
    const Ref<ContractsListRendererMobile> counting = row("next");
    screen->deinit();
    EXPECT_FALSE(ticking(counting)) << "Closing the list stops the countdown";
}

TEST_P(ContractsPhoneRows, AReusedRowKeepsNothingOfItsLastContractAndLetsItsPanelsGo) {
    start();
    // The two backgrounds come from the content service, which serves nothing else here.
    content.emplace(true);
    for (const char* id : {"gui/contract-background.png", "gui/contract-background-finished.png"}) {
        content->serve(id, TestContent::built(id));
    }
    open(true);
    const auto& list = screen->listController();
    // Gives the row's data in the wrapped form that setData() takes, or an empty value when the
    // list has no such contractor.
    const auto dtoOf = [&](const std::string& id) {
        for (const auto& dto : list->rows()) {
            if (dto->contractorId() == id) {
                return Value(static_cast<const Object*>(dto.get()));
            }
        }
        return Value();
    };
    // A row of its own, so that the list's pool is left alone.
    const auto rowView = factory->generateView("contractsListRendererMobile");
    // View and context are set before the first data. The context is the list controller, which a
    // row made by the list itself would also belong to.
    const auto reused = make<ContractsListRendererMobile>();
    reused->setView(rowView.get());
    reused->setContext(Value(static_cast<const Object*>(list.get())));
    const auto finished = rowView->component<ui::IHaveSkin>("imgBackgroundFinished");
    const auto running = rowView->component<ui::IHaveSkin>("imgBackground");
    // Three contractors go through one row in the order finished, running, counting down. Pictures
    // arrive later than the data, so the content is settled before each look at a skin.
    reused->setData(dtoOf("waiting"));
    content->settle();
    EXPECT_TRUE(finished->skin());
    reused->setData(dtoOf("eng"));
    content->settle();
    EXPECT_FALSE(finished->skin()) << "A running contract shows no fulfilled card under its own";
    EXPECT_TRUE(running->skin());

    reused->setData(dtoOf("next"));
    // Fetched before the row is destroyed and kept alive, since the check afterwards needs the
    // object to form the callback it asks the timer about.
    const auto reward = reused->rewardController();
    const auto rewardTicks = [&] {
        return Timers::instance()->hasEverySecond(bound(reward.get(), &ContractsSharedRewardController::onEverySecond));
    };
    // A row that waits for its next contract has two callbacks on the timer, its own and that of
    // its reward panel. destroy() has to remove both.
    EXPECT_TRUE(rewardTicks());
    EXPECT_TRUE(ticking(reused));
    reused->destroy();
    EXPECT_FALSE(rewardTicks()) << "A destroyed row's reward panel stops counting";
    EXPECT_FALSE(ticking(reused));

    // An objective row that showed a named object to clear shows only the common icon for any object to add.
    const auto objectiveView = factory->generateView("contractsObjectiveRenderer");
    const auto objective = make<ContractsSharedObjectiveRenderer>();
    objective->setView(objectiveView.get());
    // The context is borrowed from the list's row for "eng", while the renderer and its view are
    // made here, so the row's own objectives stay as they are.
    objective->setContext(Value(static_cast<const Object*>(row("eng")->objectiveController().get())));
    // An empty id means any object of the kind, and then no definition is passed along.
    const auto task = [](const std::string& action, const std::string& id) {
        const auto json = parseJson(fmt::format(
            R"({{"id": "9", "action": "{}", "object_def_type": "decoration", "object_def_id": "{}", "amount": 1}})",
            action, id));
        const auto object = id.empty() ? nullptr : StaticContext::getDefinitions()->getDefinition("decoration", id);
        return make<ObjectiveTaskDTO>(make<QuestDefinitionObjective>(json), 0, object, std::nullopt);
    };
    const auto named = objectiveView->component<ui::IBaseControl>("imgSellItem");
    const auto common = objectiveView->component<ui::IBaseControl>("imgSellItemCommon");
    objective->update(*task("remove", "lamp"));
    EXPECT_TRUE(named->visible());
    EXPECT_FALSE(common->visible());
    // Both icons lie in the same view, so showing the common one is not enough; the named one from
    // the step before has to be hidden as well.
    objective->update(*task("add", ""));
    EXPECT_FALSE(named->visible());
    EXPECT_TRUE(common->visible());
    objective->destroy();
}

// Runs every test of this suite twice, with false for the tablet and true for the phone. The
// generator turns the flag into the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Layouts, ContractsScreen, testing::Bool(),
                         [](const auto& info) { return info.param ? "Phone" : "Tablet"; });
// The alias shares the fixture but gives its tests a suite name of their own, so they run with
// true alone. A new test for the rich rows belongs under that name, or it would run on the tablet
// too.
INSTANTIATE_TEST_SUITE_P(Phone, ContractsPhoneRows, testing::Values(true));

} // namespace
} // namespace duzeva::game
