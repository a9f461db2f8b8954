/*
 * Runs the game's HUD, hint arrow and semaphore light against a test game and a local content
 * server, then reads the controls as a player would see them. The Hud fixture builds the game, the
 * station and the HUD in its open method, and the two fixtures derived from it add their own parts
 * on top. Tests that need definitions or saved data put them in before they call open, because
 * open starts the game. Model changes then reach the controls at once, through an event, or on a
 * later frame, which is why many checks follow a run or settle.
 */
#include "../GameUITest.h"
#include "../station/TestContent.h"
#include "core/platform/Image.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/util/TimeFormatUtil.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/messages/AdaptiveMessagingModel.h"
#include "game/model/messages/MessageEvents.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/PackagesOffer.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/station/IGameHintsService.h"
#include "game/model/station/IProfitTooltipService.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/station/StationVO.h"
#include "game/model/todo/TodoModel.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainState.h"
#include "game/model/train/TrainType.h"
#include "game/model/train/TrainsModel.h"
#include "game/services/content/ContentResourceService.h"
#include "game/view/hints/GameHints.h"
#include "game/view/hints/GameHintsOverlay.h"
#include "game/view/hints/GameHintsService.h"
#include "game/view/hud/MainUIController.h"
#include "game/view/hud/MainUIState.h"
#include "game/view/hud/SemaphoreLightController.h"
#include "game/view/station/StationController.h"
#include "game/view/station/StationView.h"
#include "game/view/station/balloons/Chest.h"
#include "game/view/station/planes/TrainPlaneNew.h"
#include "game/view/station/train/ITrainGraphics.h"
#include "game/view/station/train/TrainPart.h"
#include "game/view/station/train/ZentileTrain.h"
#include "game/view/tooltip/ProfitTooltipController.h"
#include "game/view/tooltip/ProfitTooltipService.h"
#include "game/view/widgets/NotificationButton.h"
#include "host/testing/OffscreenGraphics.h"
#include "platform/services/HostImage.h"
#include "runtime/Json.h"
#include "runtime/Number.h"
#include "support/core/ContentServer.h"
#include "support/game/model/StationGame.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIGroup.h"
#include "ui/control/NestedView.h"
#include "ui/control/button/Button.h"
#include "ui/touch/TouchManager.h"
#include "ui/util/UIUtils.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/input/GMouseInput.h"
#include "zentile2d/node/GNode.h"

namespace duzeva::game {
namespace {

/// The HUD of a running game over its station, with the game's own packages and the sample world's theme.
class Hud : public GameUITest {
protected:
    static inline const std::string CDN = TestContent::CDN;

    // Builds everything in the order in which it is used: image factories, game, texts, drawing
    // surface, stage, then the station and HUD controllers. A definition or saved entry that has
    // to be there when the game starts must be added before this call. The tablet and phone stages
    // differ in size but share the 16:9 shape.
    void open(bool phone) {
        core::Image::init([] { return make<platform::HostImage>(); }, [] { return make<platform::HostImageData>(); });
        game.start();
        // The game's own texts are the content's, which the game would load from the server.
        StaticContext::setLocalization(texts);
        // The phone's surface must match the stage size passed to load just below, 1152 by 648, so
        // the two pairs of numbers change together.
        screen = std::make_unique<host::OffscreenGraphics>(phone ? 1152 : 1280, phone ? 648 : 720);
        if (phone) {
            load(true, 1152, 648);
        } else {
            load(false);
        }
        addStationCamera();
        // The factory is mapped only now, after the game has started. A service that looked for it
        // during the start has to be started again to draw, as the Hints fixture does.
        game.context->mapBorrowed<ui::UIFactory>(factory);
        content = TestContent::serveGameFrom(*game.context, server);
        TestContent::serveTheme(server, "station", "1");

        station = make<StationController>();
        game.context->injectInto(station);
        station->initialize();

        hud = createController<MainUIController>(*game.context);
        // The HUD goes in at the bottom of the framework's children, and its size is set before
        // init runs.
        framework->addChildAt(hud->view(), 0);
        hud->updateSize(ui::UIUtils::getUIWidth(framework), ui::UIUtils::getUIHeight(framework), 0, true);
        hud->init();
    }

    void showMainStation() { drawMainStation(game, *station); }

    // Moves the game and the stage on together by this many milliseconds, so timers, countdowns
    // and per-frame texts get their turn. Tests use it where time must pass, and settle where only
    // the display has to catch up.
    void run(double milliseconds) { runWithGame(game, milliseconds); }

    // Takes things down in the reverse of their building: the HUD, then the station, then the
    // static state that would otherwise reach into the next test. The station is checked for null
    // because a test may end before open has made it. The content service pointer is cleared here,
    // while the content member still holds the service.
    ~Hud() override {
        endController(hud);
        if (station) {
            station->destroy();
        }
        StaticContext::setContentResourceService(nullptr);
        core::Image::reset();
        ui::TouchManager::reset();
    }

    // Looks a control up by its id in the HUD's main view, as the type asked for. It needs open to
    // have run, since it goes through the hud member. Controls nested in another component, such
    // as the parts of the gems button, are looked up on that component instead.
    template <class T>
    Ref<T> control(const std::string& id) const {
        return hud->mainView()->component<T>(id);
    }

    /// Every counter of the top bar at the largest amount that the sample content lets a material reach: the figure
    /// stands clear of the counter's icon, which covers the well's left end, and inside the well.
    void expectTheCapToFitBesideEachCountersIcon() {
        constexpr double CLEARANCE = 8;
        for (const char* material : {MaterialId::GOLD, MaterialId::GEM, MaterialId::PEOPLE, MaterialId::POST}) {
            // The amounts are set before the station is shown, and the short run afterwards gives
            // the counters a frame to write their new texts.
            game.materials()->setPlayerMaterial(material, MATERIAL_CAP);
        }
        showMainStation();
        run(20);
        const auto gems = control<NotificationButton>("btnGems");
        ASSERT_TRUE(gems);
        // Each row gives a name for the failure message, the figure, the icon and the well that
        // holds them. Gems differ from the other three: their counter is a notification button
        // with its own inner label, icon and well, so those parts come from it and not from the
        // main view.
        const Counter counters[] = {
            {"gold", control<ui::Button>("btnGold")->labelControl(), control<ui::IBaseControl>("imgGold"),
             control<ui::IBaseControl>("btnGold")},
            {"gems", gems->component<ui::IHaveText>("lblNotificationButton"),
             gems->component<ui::IBaseControl>("imgNotification"),
             gems->component<ui::IBaseControl>("btnNotification")},
            {"passengers", control<ui::Button>("btnPassengers")->labelControl(),
             control<ui::IBaseControl>("imgPassengers"), control<ui::IBaseControl>("btnPassengers")},
            {"mail", control<ui::Button>("btnMail")->labelControl(), control<ui::IBaseControl>("imgMail"),
             control<ui::IBaseControl>("btnMail")},
        };
        expectTheCapToFitBesideTheIcons(counters, CLEARANCE);
    }

    /// Another material near its cap and then at it, by the sample world's caps: each badge that the materials button
    /// takes sits on the button's corner and stands clear of the settings button beside it.
    void expectTheMaterialsBadgesToStandClearOfTheSettings() {
        showMainStation();
        const auto materials = control<ui::IBaseControl>("btnMaterials");
        const auto settings = control<ui::IBaseControl>("btnSettings");
        ASSERT_TRUE(materials && settings);
        ASSERT_TRUE(materials->visible());
        // The two amounts pick one badge each: at 950 000 wood the warning shows, and at 1 000 000
        // the badge for a full store. They hold only with the sample world's caps, so a test calls
        // useSampleWorld before open.
        const struct {
            double wood;
            const char* badge;
        } levels[] = {{950'000, "btnMaterialsWarning"}, {1'000'000, "btnMaterialsMax"}};
        for (const auto& level : levels) {
            SCOPED_TRACE(level.badge);
            game.materials()->setPlayerMaterial(MaterialId::WOOD, level.wood);
            run(20);
            const auto badge = control<ui::IBaseControl>(level.badge);
            ASSERT_TRUE(badge);
            EXPECT_TRUE(badge->visible());
            // Both edges are turned into stage coordinates, because the badge and the two buttons
            // need not share a parent and their own x values could not be compared.
            const double badgeLeft = stageX(*badge, 0);
            const double badgeRight = stageX(*badge, badge->width());
            // The badge has to straddle the materials button's right edge, starting left of it and
            // ending right of it, and may at most touch the left edge of the settings button.
            EXPECT_LT(badgeLeft, stageX(*materials, materials->width()));
            EXPECT_GT(badgeRight, stageX(*materials, materials->width()));
            EXPECT_LE(badgeRight, stageX(*settings, 0));
        }
    }

    // Members are destroyed from the last to the first, so the game, declared first, outlives the
    // server, the controllers and the surface that were set up around it. Keep it at the top.
    StationGame game;
    core::ContentServer server;
    Ref<ContentResourceService> content;
    Ref<StationController> station;
    Ref<MainUIController> hud;
    std::unique_ptr<host::OffscreenGraphics> screen;
};

TEST_F(Hud, StandsOverTheStationOnATablet) {
    open(false);
    // The amount is in place before the station is drawn, so no extra run is needed. The fraction
    // is dropped and not rounded: 1234567.8 reads 1 234 567.
    game.materials()->setPlayerMaterial(MaterialId::GOLD, 1234567.8);
    showMainStation();
    EXPECT_TRUE(hud->view()->visible());
    EXPECT_EQ(control<ui::Button>("btnGold")->text(), "1 234 567");
    screenshot("hud-tablet");
}

TEST_F(Hud, TheStationButtonsStandCentredInAnEvenFrameForTwoStationsOrMoreAndNoneShowsForOne) {
    open(false);
    showMainStation();
    const auto switcher = control<ui::NestedView>("cfcStations");
    ASSERT_TRUE(switcher);
    const char* buttonIds[] = {"btnFirstStation",  "btnSecondStation", "btnThirdStation",
                               "btnFourthStation", "btnFifthStation",  "btnSixthStation"};
    // Both arrays are indexed by the number of stations less one. For three stations, index 2
    // gives the state THREE and btnThirdStation as the last button in the row. The first state
    // stands for a single station.
    const char* states[] = {"default", "TWO", "THREE", "FOUR", "FIVE", "SIX"};
    // One station has nowhere to switch to: its lone button would answer nothing.
    const auto first = as<ui::IBaseControl>(switcher->componentsMap().get(buttonIds[0]));
    ASSERT_TRUE(first);
    // The buttons' parent is the row, so hiding it takes the frame away along with the lone
    // button.
    EXPECT_FALSE(as<ui::IBaseControl>(first->parent().get())->visible());
    for (int count = 2; count <= 6; ++count) {
        SCOPED_TRACE(states[count - 1]);
        switcher->setCurrentState(states[count - 1]);
        settle(1);
        const auto last = as<ui::IBaseControl>(switcher->componentsMap().get(buttonIds[count - 1]));
        ASSERT_TRUE(last);
        EXPECT_TRUE(last->visible());
        const auto row = first->parent();
        EXPECT_TRUE(as<ui::IBaseControl>(row.get())->visible());
        // The frame is the row's first child, behind the buttons, and shares their coordinates.
        // Its margins to the first and last button can therefore be taken by plain subtraction.
        const auto frame = row->getChildAt(0);
        const double left = first->x() - frame->x();
        const double right = frame->x() + frame->width() - (last->x() + last->width());
        const double top = first->y() - frame->y();
        EXPECT_NEAR(left, right, 0.5);
        EXPECT_NEAR(left, top, 0.5);
        // The buttons' middle is the switcher's.
        const auto rowControl = as<ui::IBaseControl>(row.get());
        // The sum halved is the middle of the buttons within the row, and the row's own x moves it
        // into the switcher's coordinates. With a first button at 10 and a last one at 60 that is
        // 40 wide, the middle is (10 + 60 + 40) / 2 = 55 from the row's left.
        const double middle = rowControl->x() + (first->x() + last->x() + last->width()) / 2;
        EXPECT_NEAR(middle, switcher->width() / 2, 0.5);
    }
}

TEST_F(Hud, AShortcutThatCannotBeUsedFades) {
    open(false);
    showMainStation();
    for (const char* id : {"btnFlag", "btnWhistle", "btnSpeedUp"}) {
        SCOPED_TRACE(id);
        const auto shortcut = control<ui::Button>(id);
        shortcut->setEnabled(false);
        settle(1);
        // Only some fading is asked for, not a fixed strength, but an enabled button must return
        // to exactly full opacity.
        EXPECT_LT(shortcut->alpha(), 1);
        shortcut->setEnabled(true);
        settle(1);
        EXPECT_EQ(shortcut->alpha(), 1);
    }
}

TEST_F(Hud, HidesInEditModeAndLaysTheContractsButtonOutAgainAfterIt) {
    open(false);
    showMainStation();
    const auto contracts = control<NotificationButton>("btnContracts");
    game.stations()->startEditMode();
    // Nothing runs between the call and the checks, so the HUD has to follow the edit mode within
    // the call itself and not on a later frame. The same holds for the way back.
    EXPECT_FALSE(hud->view()->visible());
    EXPECT_FALSE(contracts->visible());
    EXPECT_EQ(hud->mainView()->currentState(), MainUIState::EDIT);

    game.stations()->endEditMode();
    EXPECT_TRUE(hud->view()->visible());
    EXPECT_TRUE(contracts->visible());
    EXPECT_EQ(hud->mainView()->currentState(), MainUIState::STATION);
}

TEST_F(Hud, TheExperiencePanelClosesAtAPressElsewhereOrTheBackKey) {
    open(false);
    showMainStation();
    const auto level = control<ui::Button>("btnLevel");
    const auto panel = control<ui::IBaseControl>("scExperience");
    ASSERT_FALSE(panel->visible());
    level->onTriggered().dispatch();
    settle(2);
    EXPECT_TRUE(panel->visible());
    // A press on the gold counter, which shows its own tooltip.
    const auto gold = control<ui::Button>("btnGold")->localToGlobal({8, 8});
    send(zentile::GMouseInputType::MOUSE_DOWN, gold.x, gold.y);
    send(zentile::GMouseInputType::MOUSE_UP, gold.x, gold.y);
    EXPECT_FALSE(panel->visible());

    level->onTriggered().dispatch();
    settle(2);
    // The result tells whether anything was closed. The first call closes the panel and gives
    // true; the second finds nothing open and gives false.
    EXPECT_TRUE(framework->dismissAll());
    EXPECT_FALSE(panel->visible());
    EXPECT_FALSE(framework->dismissAll());
    // Closed so, it opens again at the next tap.
    level->onTriggered().dispatch();
    // This catches a button that still believes its panel is open after the back key closed it:
    // such a tap would close the panel instead of opening it.
    EXPECT_TRUE(panel->visible());
}

TEST_F(Hud, ALevelUpRevealsAButtonThatItsFeatureHid) {
    // The feature's setting must be in the definitions before open. It ties the museum to level 3,
    // so the button is hidden until setLevel reaches that level, and it appears without a frame in
    // between.
    game.definitions.setting(GameSettingId::GAME_COMPONENTS,
                             parseJson(R"([{"name": "museum", "level": 3, "state": 0}])"));
    open(false);
    showMainStation();
    const auto museum = control<NotificationButton>("btnMuseum");
    EXPECT_FALSE(museum->visible());

    game.player()->setLevel(3, 5000);
    EXPECT_TRUE(museum->visible());
}

TEST_F(Hud, TheToDoButtonAndItsMarkFollowTheToDoList) {
    // Progress equals the amount, 2 of 2, so the one task is finished and the mark shows as well
    // as the button.
    game.addData(R"({"todo_list": {"a": {"task_id": 4, "group_id": "null", "quest_level": 0, "hardmode": false,
                                         "amount": 2, "progress": 2, "reward": []}}})");
    open(false);
    showMainStation();
    const auto button = control<ui::Button>("btnToDo");
    const auto mark = hud->mainView()->component<ui::IBaseControl>("imgToDoFinished");
    EXPECT_TRUE(button->visible());
    EXPECT_TRUE(mark->visible());

    const auto todo = game.get<TodoModel>();
    // The list is emptied in the model first and the change is announced after it, so the HUD
    // reads the empty list when it hears the event.
    todo->setTasks({}, 0, false);
    todo->dispatchChanged();
    EXPECT_FALSE(button->visible());
    EXPECT_FALSE(mark->visible());
}

TEST_F(Hud, GoldIsGroupedByThreesOnTheFrameAfterItChanges) {
    open(false);
    showMainStation();
    const auto gold = control<ui::Button>("btnGold");
    game.materials()->setPlayerMaterial(MaterialId::GOLD, 1234567.8);
    // Straight after the change the old text still stands, because the counter is written on the
    // next frame and not by the setter. One run of 20 ms is enough for it.
    EXPECT_NE(gold->text(), "1 234 567");
    run(20);
    EXPECT_EQ(gold->text(), "1 234 567");
}

TEST_F(Hud, AtAContractorsStationGoldIsTheContractorsAndGemsThePlayers) {
    open(false);
    showMainStation();
    // The definition id here is the key under which the contractor's gold is kept below, so both
    // must read the same.
    const auto contractor = game.addStation(R"({"type": "contractor", "id": 30, "contractor_def_id": "mill",
                                                "is_main": false})");
    game.materials()->setPlayerMaterial(MaterialId::GOLD, 1234567.8);
    game.materials()->setPlayerMaterial(MaterialId::GEM, 999.99);
    game.materials()->addMaterial("mill", MaterialId::GOLD, 4321);
    game.stations()->changeCurrentStation(contractor->uniqueId());
    // Switching the station changes whose gold is read, while the gems stay the player's: 4321
    // from the contractor, and 999.99 cut to 999. The player's gold is untouched and comes back
    // with the main station.
    run(40);
    EXPECT_EQ(control<ui::Button>("btnGold")->text(), "4 321");
    EXPECT_EQ(control<NotificationButton>("btnGems")->text(), "999");

    game.stations()->changeCurrentStation(TestGame::MAIN_STATION);
    run(40);
    EXPECT_EQ(control<ui::Button>("btnGold")->text(), "1 234 567");
}

TEST_F(Hud, TheLargestAmountOfEachCounterFitsBesideItsIconOnATablet) {
    open(false);
    expectTheCapToFitBesideEachCountersIcon();
}

TEST_F(Hud, TheLargestAmountOfEachCounterFitsBesideItsIconOnAPhone) {
    open(true);
    expectTheCapToFitBesideEachCountersIcon();
}

TEST_F(Hud, TheMaterialsButtonsBadgesStandClearOfTheSettingsButtonOnATablet) {
    TestContent::useSampleWorld(game);
    open(false);
    expectTheMaterialsBadgesToStandClearOfTheSettings();
}

TEST_F(Hud, TheMaterialsButtonsBadgesStandClearOfTheSettingsButtonOnAPhone) {
    TestContent::useSampleWorld(game);
    open(true);
    expectTheMaterialsBadgesToStandClearOfTheSettings();
}

TEST_F(Hud, TheSpeedUpButtonCountsDownToTheNextTrainHomeEachSecond) {
    open(false);
    showMainStation();
    const auto button = control<ui::Button>("btnSpeedUp");
    EXPECT_FALSE(button->visible()) << "no train on its way";
    // Adds a local train whose arrival lies the given number of seconds ahead. Server time is in
    // milliseconds while the train's data is in whole seconds, hence the division.
    const auto onItsWayHome = [this](const char* id, int secondsLeft) {
        const int now = toInt(game.serverTime() / 1000);
        game.addTrain(TrainType::LOCAL, fmt::format(R"({{"train_id": "{}", "state": "local_to_station",
            "destination_def_id": "village", "departure": {}, "arrival": {}}})",
                                                    id, now - 200, now + secondsLeft));
    };
    // Turns the button's text back into seconds, so that countdown steps can be compared as
    // numbers: 00:02:04 becomes 0 * 3600 + 2 * 60 + 4 = 124.
    const auto shownSeconds = [&] {
        int hours = 0, minutes = 0, seconds = 0;
        EXPECT_EQ(std::sscanf(button->text().c_str(), "%d:%d:%d", &hours, &minutes, &seconds), 3) << button->text();
        return hours * 3600 + minutes * 60 + seconds;
    };
    onItsWayHome("21", 125);
    run(1000);
    ASSERT_TRUE(button->visible());
    int last = shownSeconds();
    // One second has run off the 125, and cutting fractions may take up to one more, so a range is
    // allowed for the first reading. After that each second must lower it by exactly one.
    EXPECT_GE(last, 123);
    EXPECT_LE(last, 125);
    for (int second = 0; second < 3; ++second) {
        run(1000);
        EXPECT_EQ(shownSeconds(), last - 1);
        last = shownSeconds();
    }

    // A train due back sooner takes the button over.
    onItsWayHome("22", 30);
    run(1000);
    // The new train has 30 seconds left, far fewer than the first one, so a reading in this range
    // can only come from the second train.
    EXPECT_LE(shownSeconds(), 30);
    EXPECT_GE(shownSeconds(), 28);
}

TEST_F(Hud, TheSpeedUpButtonGoesOnceAWholeSecondHasPassedSinceTheArrival) {
    open(false);
    showMainStation();
    const auto button = control<ui::Button>("btnSpeedUp");
    const int due = toInt(game.serverTime() / 1000) + 10;
    const auto train = game.addTrain(TrainType::LOCAL, fmt::format(R"({{"train_id": "23", "state": "local_to_station",
        "destination_def_id": "village", "departure": {}, "arrival": {}}})",
                                                                   due - 200, due));
    // Pulling in, the train stays on its way home past its arrival until it stands at the platform.
    train->setSubState(TrainSubState::ARRIVING);
    const auto trains = cast<TrainsModel>(game.get<ITrainsModel>());
    // Sets the clock to an exact millisecond and updates the train states by hand, since run could
    // not stop at such precise moments around the arrival.
    const auto updateAt = [&](double milliseconds) {
        game.setServerTime(milliseconds);
        trains->updateTrainStates();
        settle(1);
    };
    // Dropping the fraction toward zero, up to a second either side of the arrival reads as no time left.
    for (const double near : {-400.0, 1.0, 400.0, 999.0}) {
        updateAt(due * 1000.0 + near);
        EXPECT_TRUE(button->visible()) << near << " ms from the arrival";
        EXPECT_EQ(button->text(), "00:00:00") << near << " ms from the arrival";
    }
    // At 1000 ms past the arrival the time left is a whole -1 second, which no longer cuts to zero
    // as -0.999 does, so the button goes. 2500 ms shows that it also stays away.
    for (const double late : {1000.0, 2500.0}) {
        updateAt(due * 1000.0 + late);
        EXPECT_FALSE(button->visible()) << late << " ms late it reads " << button->text();
    }
}

TEST_F(Hud, UnloadingCollectsEveryTrainWaitingAtTheDestinationWithOneSummedBubble) {
    // Ten per cent of each load is earned, which the sums at the end of the test build on.
    game.definitions.setting(GameSettingId::PRC_LOAD_WAGON_EARN_MATERIAL, 10);
    open(false);
    const auto layer = framework->createGroup();
    framework->addChildAt(layer, 1);
    const auto tooltips = cast<ProfitTooltipService>(game.get<IProfitTooltipService>());
    tooltips->init(factory, layer, 1);
    // The service was started with a single bubble in its pool. Keeping a reference now is what
    // lets the test look at it once the unload has taken it out.
    const auto bubble = tooltips->pool().back();
    showMainStation();
    const int now = toInt(game.serverTime() / 1000);
    // A load is a list of pairs, an id and its amount. The figures are chosen so that the place of
    // the rounding shows: 15 and 4 wood give 2 + 1 = 3 when each tenth is rounded up, but 1.9
    // rounded up once would give 2. Experience of 7 and 1 likewise gives 2 and not 1.
    for (const auto& [id, load] : {std::pair{"31", "5,15,xp,7,wstl,1"}, {"32", "5,4,xp,1"}}) {
        game.addTrain(TrainType::LOCAL, fmt::format(R"({{"train_id": "{}", "state": "local_in_destination",
            "destination_def_id": "village", "departure": {}, "arrival": {}, "total_load": "{}"}})",
                                                    id, now - 10, now + 1000, load));
    }
    // As the game lays trains that reach a destination on its rails.
    game.stations()->updateRails(game.stations()->getDestinationStation("village")->uniqueId());
    run(1000);
    const auto visit = control<ui::Button>("btnVisitDestination");
    const auto unload = control<ui::Button>("btnUnload");
    ASSERT_TRUE(unload->visible());
    EXPECT_TRUE(visit->visible());
    // Empties the list of tasks gathered so far, so that the tasks taken after the press are just
    // the two that unloading sent, one for each train.
    game.takeTasks();

    unload->onTriggered().dispatch();
    EXPECT_FALSE(unload->visible());
    EXPECT_FALSE(visit->visible());
    EXPECT_THAT(game.takeTasks(), testing::ElementsAre(testing::HasSubstr(R"("train_id":"31")"),
                                                       testing::HasSubstr(R"("train_id":"32")")));
    // Each train's tenth is rounded up before the sum: 2 + 1 wood and 1 + 1 experience, and no whistle.
    EXPECT_EQ(game.amount("5"), 3);
    EXPECT_EQ(game.player()->getExperience(), 2);
    ASSERT_TRUE(tooltips->pool().empty()) << "the one bubble made ahead is the unload's";
    EXPECT_EQ(bubble->state(), ProfitTooltipController::STATE_TOTAL);
    // Two rows, wood and experience, for two trains: equal materials are added into one row
    // instead of being listed once per train.
    EXPECT_EQ(bubble->rowCount(), 2);
    run(200);
    screenshot("hud-unload");
    // With the 200 ms before the picture this makes 2400 ms, by which time the bubble has finished
    // and gone back to its pool.
    run(2200);
    EXPECT_TRUE(bubble->isPooled());
}

TEST_F(Hud, AHintThatWaitsOrIsShownIsNotQueuedAgainByASecondTrigger) {
    // The saved data names message 9 and the definition below supplies it, with a level range of 1
    // to 99 that leaves the player's level out of the test.
    game.addData(R"({"ams_message": "9"})");
    game.definitions.add(
        ObjectType::AMS_MESSAGE,
        {{"id", "9"}, {"level_from", 1}, {"level_to", 99}, {"message_loca_key", "HUD_SPECIAL_RIDE"}, {"priority", 5}});
    open(false);
    showMainStation();
    for (int trigger = 0; trigger < 2; ++trigger) {
        game.dispatch(make<AdaptiveMessagingEvent>(AdaptiveMessagingEvent::TYPE_FIRST_AUTO_NPC));
    }
    // An empty queue after both triggers means that the first one's message was taken out to be
    // shown and the second one added no copy.
    EXPECT_TRUE(game.get<AdaptiveMessagingModel>()->isDataEmpty());

    // The message's own view is inside the group, shown; a third trigger while it is there queues no copy either.
    const auto message = as<ui::ICanHaveChildren>(hud->mainView()->componentsMap().get("grpMessage"));
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->getChildAt(0)->visible());
    game.dispatch(make<AdaptiveMessagingEvent>(AdaptiveMessagingEvent::TYPE_FIRST_AUTO_NPC));
    EXPECT_TRUE(game.get<AdaptiveMessagingModel>()->isDataEmpty());
}

TEST_F(Hud, AnOfferOfAnotherKindTakesTheButtonAndLeavesNoneOfTheOldKindBehind) {
    open(false);
    showMainStation();
    // Gives the player an offer of the stated type that ends the given number of seconds from now.
    // The end time is in seconds, so the server's milliseconds are divided first.
    const auto offer = [this](const char* type, int secondsLeft) {
        Value data = Value::map();
        data.set("offer_type", type);
        data.set("end_time", game.serverTime() / 1000 + secondsLeft);
        game.player()->setPackageOffer(make<PackagesOffer>(data, nullptr));
    };
    const auto flash = control<ui::Button>("btnFlashOffer");
    const auto beginners = control<ui::Button>("btnBeginnersPackage");
    offer("6", 3600);
    EXPECT_TRUE(flash->visible());
    EXPECT_FALSE(beginners->visible());
    offer("2", 90000);
    EXPECT_FALSE(flash->visible());
    EXPECT_TRUE(beginners->visible());
    // 90 000 seconds are 25 hours, shown as one day and one hour.
    EXPECT_EQ(beginners->text(), "1d 1h");
    EXPECT_FALSE(control<ui::Button>("btnCrossPromo")->visible());
}

/// The hint arrow over the station's trains and chests, as the running game decides it.
class Hints : public Hud {
protected:
    // Hides the base fixture's open and calls it for a tablet. The chest definition goes in first,
    // and the rails are added once the station exists, so that the tests can place trains on rails
    // 0 to 2.
    void open() {
        game.definitions.add(ObjectType::CHEST, {{"id", 2}, {"content_id", "wooden"}});
        Hud::open(false);
        game.mainStation()->incrementRailCount(2);
        game.mainRails()->updateRailsCount(3, 0, 0);
        // The game started before the test mapped its UI factory, so the service starts again with it, to draw.
        const auto service = cast<GameHintsService>(game.get<IGameHintsService>());
        service->destroy();
        game.context->injectInto(service);
        service->init();
        // The restarted service has a new overlay, and arrowOn reads the arrow through this
        // static, so it must be set after init.
        GameHints::view = service->overlay();
        ASSERT_TRUE(GameHints::view);
    }

    /// A local train of the player's that has stopped on its rail and waits.
    Ref<TrainModel> idleOnRail(int rail) {
        const auto train =
            game.addTrain(TrainType::LOCAL, fmt::format(R"({{"train_id": "{}", "state": "local_at_station",
            "destination_def_id": "village", "arrival": {}}})",
                                                        10 + rail, TestGame::START_SECONDS - 100));
        train->setRailId(rail);
        train->setSubState(TrainSubState::IDLE);
        return train;
    }

    /// What the arrow stands on once its countdown has run, or null when it is not shown.
    zentile::GNode* arrowOn() {
        run(2200);
        const auto arrow = GameHints::view->arrowNode();
        return arrow && arrow->visible() ? arrow->parent() : nullptr;
    }

    // Gives null while the station has no drawing for the train. Since arrowOn also gives null,
    // for a hidden arrow, a test first asserts that the drawing exists; two nulls would compare
    // equal.
    zentile::GNode* drawingOf(const TrainModel* train) const {
        const auto drawing = station->stationView()->getTrainPlane()->getTrain(train->uid());
        return drawing ? drawing->getNode().get() : nullptr;
    }
};

TEST_F(Hints, TheArrowStandsOnTheIdleTrainOfTheLowestRailAndEditModeHidesIt) {
    open();
    // The train on rail 2 is added first, so the arrow's choice of rail 0 cannot come from the
    // order of adding.
    const auto onRail2 = idleOnRail(2);
    const auto onRail0 = idleOnRail(0);
    showMainStation();
    ASSERT_TRUE(drawingOf(onRail0));
    EXPECT_EQ(arrowOn(), drawingOf(onRail0));

    game.stations()->startEditMode();
    EXPECT_EQ(arrowOn(), nullptr);
    game.stations()->endEditMode();
    EXPECT_EQ(arrowOn(), drawingOf(onRail0));

    // The train that has the hint keeps it while it waits, also when another train would come first.
    onRail0->setSubState(TrainSubState::PANTOGRAPH_UP);
    // The test sends the event itself after changing the substate, so that the hint service looks
    // at the trains again.
    game.dispatch(make<TrainsModelEvent>(TrainsModelEvent::TRAIN_SUBSTATE_CHANGED, onRail0->uid()));
    EXPECT_EQ(arrowOn(), drawingOf(onRail2));
    onRail0->setSubState(TrainSubState::IDLE);
    game.dispatch(make<TrainsModelEvent>(TrainsModelEvent::TRAIN_SUBSTATE_CHANGED, onRail0->uid()));
    EXPECT_EQ(arrowOn(), drawingOf(onRail2));
}

TEST_F(Hints, AChestHasTheArrowWhileNoTrainWaitsAndGivesItBackToATrainThatWaitsAgain) {
    // The chest's def_id matches the definition that the fixture's open adds. Its spawn time is 10
    // seconds before the start, so it is already there when the station is drawn.
    game.addData(fmt::format(R"({{"chest": [{{"chest_id": "c1", "def_id": "2", "station": "player",
                                            "spawn_time": {}, "reward": []}}]}})",
                             TestGame::START_SECONDS - 10));
    open();
    const auto train = idleOnRail(0);
    showMainStation();
    const auto chest = station->stationView()->getFirstChest();
    ASSERT_TRUE(chest);
    // The arrow is attached two levels above the chest's container, so that node is the one to
    // compare with.
    const auto platform = chest->container()->parent()->parent();
    EXPECT_EQ(arrowOn(), drawingOf(train));

    // The second round shows that the hand-over can be repeated and leaves nothing behind that
    // would stop the chest or the train from getting the arrow again.
    for (int round = 0; round < 2; ++round) {
        train->setSubState(TrainSubState::PANTOGRAPH_UP);
        game.dispatch(make<TrainsModelEvent>(TrainsModelEvent::TRAIN_SUBSTATE_CHANGED, train->uid()));
        EXPECT_EQ(arrowOn(), platform) << round;
        train->setSubState(TrainSubState::IDLE);
        game.dispatch(make<TrainsModelEvent>(TrainsModelEvent::TRAIN_SUBSTATE_CHANGED, train->uid()));
        EXPECT_EQ(arrowOn(), drawingOf(train)) << round;
    }
}

TEST_F(Hints, TheArrowRestsOnTheTopOfItsLocomotiveAndGoesToTheNextTrainWhenItsOwnLeaves) {
    open();
    const auto front = idleOnRail(0);
    const auto back = idleOnRail(1);
    showMainStation();
    ASSERT_EQ(arrowOn(), drawingOf(front));

    // A part covers half its height in its train's node; the arrow's tip, half an arrow under its point, touches
    // the top of that, and not the train on the rail behind.
    const auto drawing = cast<ZentileTrain>(station->stationView()->getTrainPlane()->getTrain(front->uid()));
    zentile::GRectangle loco;
    drawing->getLocoPart()->getBounds(loco);
    const double halfArrow = GameHints::view->arrowHalfHeight();
    EXPECT_GT(halfArrow, 0);
    // The expected point is the middle of the locomotive's top edge, raised by half an arrow
    // because the arrow is placed by its centre. Bounds at x 10, y 20 and 40 wide with a half
    // height of 6 would give (30, 14).
    EXPECT_EQ(GameHints::view->sourceLocation(), (zentile::GPoint{loco.x + loco.width / 2, loco.y - halfArrow}));

    front->setState(TrainState::LOCAL_TO_DESTINATION);
    game.dispatch(make<TrainsModelEvent>(TrainsModelEvent::TRAIN_STATE_CHANGED, front->uid()));
    EXPECT_EQ(arrowOn(), drawingOf(back));
}

/// One light of the semaphores on its own view.
class SemaphoreLight : public Hud {
protected:
    // This method's name hides the make function template inside the class, so the calls below
    // have to be written with their namespace. The light is injected before created runs.
    void make() {
        open(false);
        nested = duzeva::make<ui::NestedView>(factory);
        nested->setModelName("semaphoreLight");
        framework->addChildAt(nested, 0);
        light = duzeva::make<SemaphoreLightController>(nested);
        game.context->injectInto(light);
        light->created();
    }

    // Runs before the base destructor, so the light is destroyed while the game and its context
    // still live. It uses the light without a check, so every test of this fixture has to call
    // make first.
    ~SemaphoreLight() override { light->destroy(); }

    // The left lamp comes first in the pair, then the right one.
    std::pair<bool, bool> lit() const {
        return {nested->component<ui::IBaseControl>("imgLeftLight")->visible(),
                nested->component<ui::IBaseControl>("imgRightLight")->visible()};
    }

    Ref<ui::NestedView> nested;
    Ref<SemaphoreLightController> light;
};

TEST_F(SemaphoreLight, BlinkingSwapsTheLampsEverySixTenthsOfASecondAndSteadyLightsBoth) {
    make();
    light->setColor(SemaphoreLightController::GREEN_ICON, SemaphoreLightController::SINGLE);
    EXPECT_EQ(lit(), std::pair(true, false));
    run(300);
    EXPECT_EQ(lit(), std::pair(true, false));
    // 300 + 320 = 620 ms have passed, just over the 600 of one blink, so the lamps have swapped.
    // The next 600 bring the total to 1220, past the second swap at 1200.
    run(320);
    EXPECT_EQ(lit(), std::pair(false, true));
    run(600);
    EXPECT_EQ(lit(), std::pair(true, false));
    // The same colour and mode again keep the blink where it is.
    run(300);
    light->setColor(SemaphoreLightController::GREEN_ICON, SemaphoreLightController::SINGLE);
    // The total is now 1840 ms, past the third swap at 1800. Had the repeated setColor restarted
    // the blink, only 320 ms would have counted and the left lamp would still be lit.
    run(320);
    EXPECT_EQ(lit(), std::pair(false, true));

    light->setColor(SemaphoreLightController::GREEN_ICON, SemaphoreLightController::DOUBLE);
    // Twice the blink's length, so a swap still running would have had time to show.
    run(1200);
    EXPECT_EQ(lit(), std::pair(true, true));
    light->setColor("", SemaphoreLightController::BLANK);
    EXPECT_FALSE(nested->visible());
}

TEST_F(Hud, StandsOverTheStationOnAPhone) {
    open(true);
    showMainStation();
    EXPECT_TRUE(hud->view()->visible());
    screenshot("hud-phone");
}

} // namespace
} // namespace duzeva::game
