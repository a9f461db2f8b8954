/*
 * Drives the train management screen and the detail of a single train over a running test game.
 * Tests call start(), assemble trains, put them on rails and then open a screen; taps and steps of
 * game time follow, and rows, menus and recorded events are compared. No station scene runs, so
 * the tests move trains themselves by setting rail and sub-state. TrainRowParts tests a row's
 * state area and menu on a view of its own, TrainDetail opens the detail, and
 * SampleTrainManagement draws built content into screenshots.
 */
#include "../GameUITest.h"
#include "../station/TestContent.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/LocomotiveEraId.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/assembly/AssemblyEvents.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/destinations/DestinationEvents.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/international/InternationalEvents.h"
#include "game/model/player/DuzevaPlayerVO.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/PlayerModelEvent.h"
#include "game/model/station/StationEvents.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainDescriptor.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainRideData.h"
#include "game/model/train/TrainState.h"
#include "game/model/train/TrainType.h"
#include "game/model/train/TrainViewData.h"
#include "game/services/content/ResourcesContext.h"
#include "game/view/items/TrainPartDetailViewController.h"
#include "game/view/trains/TrainSlotDTO.h"
#include "game/view/trains/detail/TrainDetailScreenController.h"
#include "game/view/trains/management/TrainManagementScreenController.h"
#include "game/view/trains/management/TrainMenuController.h"
#include "game/view/trains/management/TrainStateView.h"
#include "game/view/trains/management/TrainViewRendererController.h"
#include "game/view/trains/management/TrainsFilterController.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "host/overlay/Overlay.h"
#include "host/overlay/TextField.h"
#include "runtime/Json.h"
#include "support/game/model/StationGame.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/control/button/Button.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/input/TextInputWrapper.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListRenderer.h"
#include "ui/util/UIUtils.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

#include <gmock/gmock.h>

#include <iostream>

namespace duzeva::game {
namespace {

using testing::SizeIs;

/// The train management screen over the game's package, in a running game whose main station has room for its trains.
class TrainManagement : public GameUITest {
protected:
    TrainManagement() {
        // "double" is the two-slot locomotive of these tests, through its level 2 and the era
        // level added below. The "resend" extension is merely defined here; a test has to give it
        // to the player in its own data.
        game.addDefinitions(R"({
            "locomotive": [{"id": "double", "power": 2, "dispatch_tax": 5, "locomotive_era_level": 2, "speed": 3,
                            "brake_time": 2, "acceleration_time": 4, "width2": 600}],
            "extension2": [{"id": "resend", "affecting": ["allow_resend"], "levels": {}}]})");
        // A seasonal destination that closes half a minute after the start.
        game.definitions.add(ObjectType::DESTINATION, {{"id", "fair"},
                                                       {"time", 100},
                                                       {"start_time", TestGame::START_SECONDS - 100},
                                                       {"end_time", TestGame::START_SECONDS + 30}});
        // The id is composed from era and level, so it must match the locomotive's level 2. The
        // slot occupation of 2 is what makes one such train count twice on the tab.
        game.definitions.add(ObjectType::ERA_LEVEL,
                             {{"id", LocomotiveEraId::toEraLevelId("81", 2)}, {"level", 2}, {"slot_occupation", 2}});
    }

    ~TrainManagement() override {
        // Has to come first: the open screen still uses rows that the next call clears from the
        // shared pool.
        endController(screen);
        // The pooled rows belong to this test's package, as they would to one game's.
        AttributeRendererFactory::clearCached();
        // The text input is global. The search tests connect it to the host's overlay, and this
        // undoes that for the tests that follow.
        ui::TextInputWrapper::init(nullptr);
    }

    // Definitions and data that the game should read at its start have to be added before this
    // call.
    void start(int localSlots = 5) {
        game.start();
        StaticContext::setLocalization(texts);
        player()->setTrainSlotsCountLocal(localSlots);
        // Three rails of the first kind, so up to three trains can stand at the station in a test.
        game.mainRails()->updateRailsCount(3, 0, 0);
        game.stations()->changeCurrentStation(TestGame::MAIN_STATION);
    }

    Ref<DuzevaPlayerVO> player() const { return game.player()->duzevaPlayer(); }

    Ref<TrainModel> assemble(const std::string& locomotive, const std::vector<std::string>& wagons) {
        return game.assemble(TrainType::LOCAL, wagons, locomotive);
    }

    /// As though the train had pulled in and stopped on that rail.
    static void standOnRail(TrainModel* train, int rail) {
        // The rail comes before the sub-state, so that a view redrawn by the sub-state's change
        // already finds the train on its rail.
        train->setRailId(rail);
        train->setSubState(TrainSubState::IDLE);
    }

    // Without the station scene, the trains are driven off and onto the rails by hand, as its drawing would.
    void pullOut(TrainModel* train) const {
        // Ends the departure: the train leaves the rails and becomes idle on its way. Until then
        // its row shows no buttons.
        game.mainRails()->removeTrain(train);
        train->setSubState(TrainSubState::IDLE);
    }
    static void pullIn(TrainModel* train) { train->setSubState(TrainSubState::IDLE); }

    void open(const std::string& viewState = "") {
        // A test that wants the phone's package loads it before this call; otherwise the tablet's
        // is taken. Replacing it here would undo that choice.
        if (!factory) {
            load(false);
        }
        game.context->mapBorrowed<ui::UIFactory>(factory);
        screen = createController<TrainManagementScreenController>(*game.context);
        // An empty view state leaves the choice of the tab to the screen.
        const auto config = make<TrainManagementViewConfig>(viewState);
        responder = respondAndStart(screen, config, answers);
        framework->addChildAt(screen->view(), 0);
        settle();
    }

    /// The row that shows the item at that index of the list.
    Ref<TrainViewRendererController> row(int index) const {
        for (const auto& renderer : screen->listController()->listTrains->getRendererPool()) {
            const auto controller = as<TrainViewRendererController>(renderer->getController().get());
            // Pooled renderers can stand for other items, so the controller's own index decides,
            // not its place in the pool.
            if (controller && controller->index() == index) {
                return controller;
            }
        }
        ADD_FAILURE() << "No row shows item " << index;
        return nullptr;
    }

    // Fires the button's signal directly. It therefore works on hidden buttons too and says
    // nothing about whether a finger could hit them.
    static void tap(ui::IHaveInteraction* button) { button->onTriggered().dispatch(); }

    void step(double milliseconds = 40) {
        // Game time moves first and the frames settle after it, so what is read next already shows
        // the new time.
        game.advance(milliseconds);
        settle(2);
    }

    /// The ids of the row's state buttons that are shown.
    static std::vector<std::string> shownButtons(const TrainViewRendererController& row) {
        std::vector<std::string> shown;
        const auto& map = row.view()->componentsMap();
        // The result follows the order of this list, not the places on screen, and the
        // expectations below rely on that order.
        for (const char* id : {"btnSendIt", "btnResend", "btnResendIncomplete", "btnSpeedUp", "btnSpeedUpVideoReward",
                               "btnCollect", "btnBonus", "btnSeeTrain", "btnEditSend", "btnAddTrain"}) {
            // An id that the row's layout does not have is treated like a hidden button.
            if (const auto control = as<ui::IBaseControl>(map.get(id)); control && control->visible()) {
                shown.emplace_back(id);
            }
        }
        return shown;
    }

    StationGame game;
    Ref<TrainManagementScreenController> screen;
    Ref<ActionResponder> responder;
    std::vector<std::string> answers;
};

TEST_F(TrainManagement, ListsARowForEachTrainThenOneForEachFreeSlotAndCountsSlotsOnTheTab) {
    start(5);
    const auto big = assemble("double", {"timber"});
    const auto small = assemble("tank", {"timber"});
    // The big one waits for a free track.
    big->setRailId(-1);
    standOnRail(small, 0);
    open();

    const auto& items = screen->listData();
    // "double" takes two slots and "tank" one, so three of five are used. Two trains and two free
    // slots give four rows.
    ASSERT_THAT(items, SizeIs(4));
    // The train on a rail comes first.
    EXPECT_EQ(cast<TrainSlotDTO>(items[0].asObject())->trainModel(), small);
    EXPECT_EQ(cast<TrainSlotDTO>(items[1].asObject())->trainModel(), big);
    // A free slot is a null item in the list, not a slot object without a train.
    EXPECT_TRUE(items[2].isNull());
    EXPECT_TRUE(items[3].isNull());
    EXPECT_EQ(screen->btnLocalTrains->text(), "3/5");
    EXPECT_EQ(screen->lblFreeSlots->text(), "2");
    EXPECT_EQ(screen->lblCaptionCategory->text(), "Local trains");
    EXPECT_FALSE(screen->btnBuyTrainSlot->visible());
    EXPECT_TRUE(screen->btnAddTrain->visible());

    // The two-slot train wears its tier badge and count; a free slot offers a new train.
    EXPECT_TRUE(row(1)->grpSlots->visible());
    EXPECT_EQ(row(1)->lblSlots->text(), "2");
    // A train that takes a single slot wears no badge.
    EXPECT_FALSE(row(0)->grpSlots->visible());
    EXPECT_THAT(shownButtons(*row(2)), testing::ElementsAre("btnAddTrain"));
    EXPECT_FALSE(row(2)->btnTrainDetail->visible());

    // Fewer slots than the trains fill: no free rows, and the shop for more.
    player()->setTrainSlotsCountLocal(2);
    // Setting the number does not redraw the screen; this event does. The two trains still fill
    // three slots, so the free count is 2 - 3 = -1 and the tab reads "3/2".
    game.dispatch(make<core::DispatcherEvent>(PlayerModelEvent::TRAINS_SLOTS_CHANGED_LOCAL));
    EXPECT_THAT(screen->listData(), SizeIs(2));
    EXPECT_EQ(screen->lblFreeSlots->text(), "-1");
    EXPECT_EQ(screen->btnLocalTrains->text(), "3/2");
    EXPECT_TRUE(screen->btnBuyTrainSlot->visible());
    EXPECT_FALSE(screen->btnAddTrain->visible());
}

// Gold takes a double width among the four goods that a row sums up, and all of it must stay within the row's cargo
// area, clear of the set and tier badges that stand to its right.
TEST_F(TrainManagement, ARowsCargoOfGoldAndThreeGoodsStaysWithinItsArea) {
    game.definitions.add(ObjectType::LOCOMOTIVE, {{"id", "long"}, {"power", 4}, {"width2", 600}});
    start(5);
    game.addTrain(TrainType::DEPOT, R"({"train_id": "8", "locomotive_def_id": "long",
        "wagon_ids": ["coach", "timber", "nails"], "state": "depot_in_depot"})");
    // The train was added to the depot, so the depot's tab is opened to find it in row 0.
    open(TrainManagementViewState::DEPOT_TRAINS);

    const auto cargo = row(0)->lgMaterials;
    ASSERT_EQ(cargo->numChildren(), 4);
    const auto gold = cargo->getChildAt(0);
    // Gold counts as two places: with three goods of one width beside it, four children need the
    // width of five.
    EXPECT_DOUBLE_EQ(gold->width(), 2 * cargo->getChildAt(1)->width());
    for (int i = 0; i < cargo->numChildren(); ++i) {
        const auto good = cargo->getChildAt(i);
        // Compares each right edge with the area's width, in the area's own coordinates. A good at
        // x 80 with a width of 25 would need an area at least 105 wide.
        EXPECT_LE(good->x() + good->width(), cargo->width()) << i;
    }
    EXPECT_LE(cargo->x() + cargo->width(), row(0)->imgSet->x());
}

TEST_F(TrainManagement, ARowFollowsSendCountdownCollectAndResendWithoutReopening) {
    // Gives the player level 1 of the resend extension before the start; without it the row would
    // offer no resend.
    game.addData(R"({"extension2": {"player": {"owned_extension": {"resend": 1}}}})");
    game.definitions.setting("local_speed_up_matrix",
                             parseJson(R"([{"from": 0, "to": 1000, "A": 0, "B": 1, "C": 1}])"));
    start();
    game.materials()->setPlayerMaterial(MaterialId::GOLD, 100);
    const auto train = assemble("tank", {"timber"});
    standOnRail(train, 0);
    open();
    // An empty, idle train on a rail can be sent or looked at; there is nothing to collect and no
    // trip to repeat yet.
    EXPECT_THAT(shownButtons(*row(0)), testing::ElementsAre("btnSendIt", "btnSeeTrain"));

    // Tapping the button does not move the train. It opens the destinations screen, which is
    // checked by the last screen asked for.
    tap(row(0)->btnSendIt);
    ASSERT_FALSE(game.gui()->screens.empty());
    EXPECT_EQ(game.gui()->screens.back().id, ScreenName::DESTINATIONS);

    // The destinations screen sends it.
    game.send(train);
    step();
    ASSERT_EQ(train->state(), TrainState::LOCAL_TO_DESTINATION);
    // Pulling out, then on its way with the speed-up on offer.
    EXPECT_THAT(shownButtons(*row(0)), testing::IsEmpty());
    // Until the train has left its rail it is still pulling out and the row stays without buttons.
    pullOut(train);
    // For each state, "seen" keeps the first set of buttons and "times" keeps every reading of the
    // countdown.
    std::map<std::string, std::vector<std::string>> seen;
    std::map<std::string, std::vector<std::string>> times;
    const auto atHome = [&train] {
        // The sub-state is needed as well: a train in this state may still be pulling in.
        return train->state() == TrainState::LOCAL_AT_STATION && train->subState() == TrainSubState::IDLE;
    };
    // The limit of 900 game seconds turns a train that never returns into a failed check instead
    // of an endless loop.
    for (int second = 0; second < 900 && !atHome(); ++second) {
        // No scene finishes the arrival, so the train would stay in this sub-state for good if it
        // were not pulled in here.
        if (train->subState() == TrainSubState::ARRIVING) {
            pullIn(train);
        }
        step(1000);
        // Moments of pulling in or out are left out, since they show no buttons and would spoil
        // the first reading of a state.
        if (train->subState() == TrainSubState::IDLE) {
            seen.try_emplace(train->state(), shownButtons(*row(0)));
            times[train->state()].push_back(row(0)->lblRemainingTime->text());
        }
    }
    ASSERT_TRUE(atHome());
    EXPECT_THAT(seen[TrainState::LOCAL_TO_DESTINATION], testing::ElementsAre("btnSpeedUp"));
    EXPECT_THAT(seen[TrainState::LOCAL_TO_STATION], testing::ElementsAre("btnSpeedUp"));
    const auto& countdown = times[TrainState::LOCAL_TO_DESTINATION];
    ASSERT_GE(countdown.size(), 3U);
    // The times are compared as text. With fields of fixed width the smaller time sorts first:
    // "00:01:38" comes before "00:01:40".
    EXPECT_LT(countdown[2], countdown[0]);
    EXPECT_EQ(row(0)->lblRemainingTime->text(), "");
    EXPECT_THAT(shownButtons(*row(0)), testing::ElementsAre("btnResend", "btnCollect"));
    // The button shows the length of the trip: 100 seconds are 1 minute and 40 seconds.
    EXPECT_EQ(row(0)->stateView()->btnResend->text(), "00:01:40");

    tap(row(0)->btnCollect);
    step();
    EXPECT_TRUE(train->isEmpty());
    // Unloading frees the train, so sending is offered again, and the last trip stays on offer
    // beside it.
    EXPECT_THAT(shownButtons(*row(0)), testing::ElementsAre("btnSendIt", "btnResend"));

    // Unlike the send button, a resend needs no destinations screen: the train is on its way after
    // one step.
    tap(row(0)->stateView()->btnResend);
    step();
    EXPECT_EQ(train->state(), TrainState::LOCAL_TO_DESTINATION);
    EXPECT_THAT(shownButtons(*row(0)), testing::IsEmpty());
    pullOut(train);
    step();
    EXPECT_THAT(shownButtons(*row(0)), testing::ElementsAre("btnSpeedUp"));
    // None of the row's actions may have closed the screen.
    EXPECT_THAT(answers, testing::IsEmpty());
}

TEST_F(TrainManagement, ASearchBadgesTheTrainsThatMatchOnceTheTypingPauses) {
    // Connects text input to the host's overlay, through which the test can find the field and
    // write into it. It comes before the screen is opened.
    ui::TextInputWrapper::init(&host::overlay());
    game.addDefinitions(R"({
        "locomotive": [{"id": "puffer", "name_loca_key": "TL_PUFFER", "power": 2, "width2": 600}],
        "wagon": [{"id": "tanker", "material_id": "5", "name_loca_key": "TW_TANK", "width2": 200},
                  {"id": "flat", "material_id": "5", "name_loca_key": "TW_FLAT", "width2": 200}]})");
    start();
    // The search compares shown names, so the keys of the new definitions need texts. "tank"
    // occurs in the locomotive's name and in one of the two wagons' names.
    texts->parseCSV("TL_PUFFER,Little tank engine\nTW_TANK,Tank wagon\nTW_FLAT,Flat wagon\n");
    const auto matching = assemble("puffer", {"tanker", "tanker"});
    assemble("double", {"flat"});
    open();
    ASSERT_THAT(screen->listData(), SizeIs(4));

    tap(screen->filterController()->btnSearch);
    // Tapping the search button creates the field, so the newest one in the overlay is the
    // screen's.
    const auto field = host::overlay().textFields().back();
    field->setText("TANK");
    // After 200 ms the list is still whole, and after 400 ms it is filtered. The pause must end
    // between the two.
    step(200);
    EXPECT_THAT(screen->listData(), SizeIs(4));
    step(200);
    ASSERT_THAT(screen->listData(), SizeIs(1));
    const auto slot = cast<TrainSlotDTO>(screen->listData()[0].asObject());
    EXPECT_EQ(slot->trainModel(), matching);
    // Every matching part counts, repeated ones too: one locomotive and two tank wagons make 3.
    // The capitals in "TANK" make no difference.
    EXPECT_EQ(slot->filterCount, 3);
    EXPECT_TRUE(row(0)->grpNotification->visible());
    EXPECT_EQ(row(0)->lblNotification->text(), "3");
    // While a search is active the tab counts the slots of the matching trains alone, here one
    // slot out of five.
    EXPECT_EQ(screen->btnLocalTrains->text(), "1/5");

    // Closing the bar brings back every train and the free slots.
    tap(screen->filterController()->btnCloseFilter);
    EXPECT_THAT(screen->listData(), SizeIs(4));
    EXPECT_EQ(screen->btnLocalTrains->text(), "3/5");
}

TEST_F(TrainManagement, TypingJustBeforeClosingLeavesTheClosedScreenAlone) {
    ui::TextInputWrapper::init(&host::overlay());
    start();
    // The international tab marks the player as being in that overview, a flag outside the screen
    // that shows whether the screen was touched again after closing.
    open(TrainManagementViewState::INTERNATIONAL_TRAINS);
    const auto gui = game.get<IGUIService>();
    ASSERT_TRUE(gui->inITOverview());

    tap(screen->filterController()->btnSearch);
    host::overlay().textFields().back()->setText("coach");
    // Shorter than the search's pause, so the filtering is still pending when the screen closes.
    step(100);
    tap(screen->btnClose);
    // Closing has to clear the flag at once; the next check makes sure of that before the pause
    // runs out.
    screen->deinit();
    ASSERT_FALSE(gui->inITOverview());
    // The pause after the typing ends once the screen has gone: the player is no longer in the overview.
    step(400);
    EXPECT_FALSE(gui->inITOverview());
}

TEST_F(TrainManagement, KeepsTheChosenTabAndItsScrollPositionAndOnlyTheCloseButtonResetsTheFilter) {
    // Nine slots with three one-slot trains give nine rows, enough for the list to scroll.
    start(9);
    for (int i = 0; i < 3; ++i) {
        assemble("tank", {"timber"});
    }
    open(TrainManagementViewState::DEPOT_TRAINS);
    EXPECT_EQ(screen->lblCaptionCategory->text(), "Trains in the depot");
    EXPECT_TRUE(screen->btnDepotTrains->selected());

    tap(screen->btnLocalTrains);
    // One list control serves all the tabs, so the position of each tab has to be kept apart from
    // the control itself.
    const auto list = screen->listController()->listTrains;
    list->setScrollPosition(list->maxScrollPosition());
    const int scrolled = list->scrollPosition();
    // With a position of 0 the two checks below could not tell a restored list from a reset one.
    ASSERT_GT(scrolled, 0);
    tap(screen->btnDepotTrains);
    EXPECT_EQ(list->scrollPosition(), 0);
    tap(screen->btnLocalTrains);
    EXPECT_EQ(list->scrollPosition(), scrolled);

    // The back key closes without touching the filter; a later opening without a tab shows the last one.
    tap(screen->filterController()->btnFilter);
    EXPECT_EQ(screen->filterController()->currentState, FilterControllerState::FILTER);
    screen->deinit();
    // The same controller is opened again, with no tab named. It must remember both its tab and
    // the state of its filter across deinit() and init().
    const auto config = make<TrainManagementViewConfig>("");
    screen->setData(config);
    screen->init();
    EXPECT_EQ(screen->getViewState(), TrainManagementViewState::LOCAL_TRAINS);
    EXPECT_EQ(screen->filterController()->currentState, FilterControllerState::FILTER);
    tap(screen->btnClose);
    EXPECT_EQ(screen->filterController()->currentState, FilterControllerState::DEFAULT);
    // One answer in all: deinit(), standing for the back key, added none, and the close button
    // added this one.
    EXPECT_THAT(answers, testing::ElementsAre(ActionResponder::ACTION_CLOSE));
}

/// More trains than the list shows at once, on either layout (true: the phone's): a finger's drag and the wheel take
/// the player down to the last row.
class TrainListScrolling : public TrainManagement, public testing::WithParamInterface<bool> {};

TEST_P(TrainListScrolling, ADragAndTheWheelReachTheLastRow) {
    // Loaded first, because open() takes the tablet's package when no factory exists yet.
    if (GetParam()) {
        load(true, 1152, 648);
    }
    start(9);
    for (int i = 0; i < 3; ++i) {
        assemble("tank", {"timber"});
    }
    open(TrainManagementViewState::LOCAL_TRAINS);
    const auto list = screen->listController()->listTrains;
    // Three trains and six free slots.
    ASSERT_THAT(screen->listData(), SizeIs(9));
    ASSERT_GT(list->maxScrollPosition(), 0);

    EXPECT_GT(dragUpThenWheelDown(*list), 0);
    EXPECT_EQ(list->scrollPosition(), list->maxScrollPosition());
    // Index 8 is the last of the nine rows, a free slot.
    EXPECT_NE(row(8), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TrainListScrolling, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Phone" : "Tablet"; });

TEST_F(TrainManagement, TheTypeFilterPicksPassengerCargoOrHyperloopTrainsAndDropsTheFreeSlots) {
    // Belongs to era 581, whose level is defined on the next line. The hyperloop button is
    // expected to pick this train and no other.
    game.addDefinitions(R"({"locomotive": [{"id": "tube", "era_id": 5, "locomotive_era_id": "581", "width2": 600}]})");
    game.definitions.add(ObjectType::ERA_LEVEL, {{"id", LocomotiveEraId::toEraLevelId("581", 1)}, {"era_id", "581"}});
    start();
    const auto cargo = assemble("tank", {"timber"});
    const auto people = assemble("tank", {"coach"});
    const auto tube = assemble("tube", {"timber"});
    open();
    // Reads a train out of every item, so it is meant for lists that hold no free slots, whose
    // items are null.
    const auto trainsShown = [this] {
        std::vector<Ref<TrainModel>> shown;
        for (const Value& item : screen->listData()) {
            shown.push_back(cast<TrainSlotDTO>(item.asObject())->trainModel());
        }
        return shown;
    };
    const auto filter = screen->filterController();
    tap(filter->btnFilter);
    // An open type bar without a choice lets every train through, but not the free slots.
    EXPECT_THAT(screen->listData(), SizeIs(5));
    // Opening the bar left the five rows as they were: three trains and two free slots. This event
    // makes the screen rebuild its list, and then the free slots drop out.
    game.dispatch(make<core::DispatcherEvent>(PlayerModelEvent::TRAINS_SLOTS_CHANGED_LOCAL));
    EXPECT_THAT(trainsShown(), SizeIs(3));
    const std::pair<ui::ToggleButton*, std::vector<Ref<TrainModel>>> cases[] = {
        {filter->btnGoldTrains, {people}}, {filter->btnMaterialTrains, {cargo}}, {filter->btnHyperloopTrains, {tube}}};
    // The buttons are tapped one after another without clearing the choice, so each must replace
    // the one before it.
    for (const auto& [button, expected] : cases) {
        tap(button);
        EXPECT_EQ(trainsShown(), expected) << button->id();
        EXPECT_TRUE(button->selected());
    }
    // The tube train, chosen last, takes one slot of the five.
    EXPECT_EQ(screen->btnLocalTrains->text(), "1/5");
}

TEST_F(TrainManagement, TheListTurnsRowActionsIntoEventsOnlyWhereTheyFitTheTrain) {
    start();
    // Names the events to be noted; takeEvents() hands them over in the order in which they were
    // sent.
    game.record({ConstructionYardEvent::OPEN_TRAIN_IN_CONSTRUCTION_YARD, StationTrainEvent::TRAIN_CLICKED,
                 InternationalTrainsEvent::OPEN_TRAIN_IN_INTERNATIONAL_TRAINS, DestinationEvent::REQUESTED_OPEN});
    const auto local = assemble("tank", {"timber"});
    const auto international = game.addTrain(TrainType::IT, R"({"train_id": "9", "state": "it_idle"})");
    open();
    const auto list = screen->listController();

    // No train belongs to this action, so its uid is empty.
    list->onTrainMenuControllerAction(TrainRowAction::ADDED_TRAIN_TRIGGER, "");
    // The same action leads to different places: an international train opens the international
    // screen, a local one the destinations.
    list->onTrainMenuControllerAction(TrainRowAction::SENT_TRAIN_TRIGGER, international->uid());
    list->onTrainMenuControllerAction(TrainRowAction::SENT_TRAIN_TRIGGER, local->uid());
    // Collecting at the destination needs a train there; an unknown action or train is passed over.
    list->onTrainMenuControllerAction(TrainRowAction::COLLECT_BONUS_AT_DESTINATION_TRIGGER, local->uid());
    list->onTrainMenuControllerAction("NO_SUCH_ACTION", local->uid());
    list->onTrainMenuControllerAction(TrainRowAction::CANCEL_TRAIN_TRIGGER, "gone");
    // Six actions give three events: the last three must send nothing, and no click on a station
    // train may appear.
    EXPECT_THAT(game.takeEvents(), testing::ElementsAre(ConstructionYardEvent::OPEN_TRAIN_IN_CONSTRUCTION_YARD,
                                                        InternationalTrainsEvent::OPEN_TRAIN_IN_INTERNATIONAL_TRAINS,
                                                        DestinationEvent::REQUESTED_OPEN));

    EXPECT_FALSE(list->isTrainMenuOpen(local->uid()));
    // The list keeps this by the train's uid and not in the row, so it does not depend on which
    // pooled row shows the train.
    list->openTrainMenu(local->uid(), true);
    EXPECT_TRUE(list->isTrainMenuOpen(local->uid()));
    list->resetTrainStates();
    EXPECT_FALSE(list->isTrainMenuOpen(local->uid()));
}

/// One train's state area and menu over a row's view, hosted by the list of an open screen.
class TrainRowParts : public TrainManagement {
protected:
    void SetUp() override {
        start();
        open();
        // Needs the factory that open() has loaded, so the screen is opened first although the
        // parts work on a view of their own.
        rowView = factory->generateView("trainManagementRenderer");
        stateView = make<TrainStateView>(rowView);
        // Keeps the action's name and drops the second argument, so the tests compare names alone.
        stateView->onAction().add(unowned([this](std::string action, std::string) { actions.push_back(action); }));
        // The menu shares the open screen's list controller, which knows whose menu is open.
        menu = make<TrainMenuController>(screen->listController(), rowView);
    }
    // Runs before the fixture's destructor: the two parts go first, then the view they work on,
    // while the screen's list controller is still there.
    void TearDown() override {
        stateView->destroy();
        menu->destroy();
        rowView->dispose();
    }

    Ref<TrainSlotDTO> slotOf(TrainModel* train) const {
        // Each call makes a fresh slot over the train, so flags such as an available resend have
        // to be set again on each one.
        return make<TrainSlotDTO>(Ref<TrainModel>(train), game.get<ITimeService>(), game.get<IContractorsModel>(),
                                  game.get<FriendModel>());
    }

    std::vector<std::string> shown(std::initializer_list<const char*> ids) const {
        std::vector<std::string> visible;
        for (const char* id : ids) {
            // Ids missing from the layout are skipped, and the result keeps the order of the ids
            // passed in.
            if (const auto control = as<ui::IBaseControl>(rowView->componentsMap().get(id));
                control && control->visible()) {
                visible.emplace_back(id);
            }
        }
        return visible;
    }

    std::vector<std::string> stateControls() const {
        return shown({"imgLeft", "imgCenter", "imgRight", "imgChecked", "lblTrainSubstate", "lblIdle", "btnSendIt",
                      "btnCollect", "btnBonus", "btnSeeTrain", "btnSpeedUp", "btnSpeedUpVideoReward", "btnEditSend"});
    }

    std::vector<std::string> menuEntries() const {
        return shown({"btnSendToStation", "btnSendToInternational", "btnSendToDepot", "btnEditTrain",
                      "btnDisassembleTrain", "btnCancelTrain", "btnTrainRide", "listFriends"});
    }

    Ref<ui::View> rowView;
    Ref<TrainStateView> stateView;
    Ref<TrainMenuController> menu;
    std::vector<std::string> actions;
};

TEST_F(TrainRowParts, TheStateAreaShowsWhereTheTrainIsAndWhatFitsThere) {
    const auto train = assemble("tank", {"timber"});
    const auto depot = game.addTrain(TrainType::DEPOT, R"({"train_id": "8", "state": "depot_in_depot"})");
    // The state alone does not decide: LOCAL_AT_STATION without a rail or still arriving shows an
    // icon and a text, and the same state on a rail and idle shows the send and see buttons. A
    // rail of -1 means none.
    const struct {
        std::string state;
        int rail;
        std::string subState;
        std::vector<std::string> controls;
    } cases[] = {
        {TrainState::LOCAL_AT_STATION, -1, TrainSubState::IDLE, {"imgChecked", "lblTrainSubstate"}},
        {TrainState::LOCAL_AT_STATION, 0, TrainSubState::ARRIVING, {"imgChecked", "lblTrainSubstate"}},
        {TrainState::LOCAL_AT_STATION, 0, TrainSubState::IDLE, {"btnSendIt", "btnSeeTrain"}},
        {TrainState::LOCAL_TO_DESTINATION, -1, TrainSubState::IDLE, {"imgRight", "lblTrainSubstate", "btnSpeedUp"}},
        {TrainState::LOCAL_IN_DESTINATION,
         0,
         TrainSubState::IDLE,
         {"imgCenter", "imgChecked", "btnCollect", "btnBonus"}},
        {TrainState::LOCAL_TO_STATION, -1, TrainSubState::DEPARTING, {"imgLeft", "lblTrainSubstate"}},
        {TrainState::LOCAL_TO_STATION, -1, TrainSubState::IDLE, {"imgLeft", "lblTrainSubstate", "btnSpeedUp"}},
        {TrainState::LOCAL_CANCELLED, -1, TrainSubState::IDLE, {"imgLeft", "lblTrainSubstate"}},
    };
    const auto slot = slotOf(train);
    // The slot is set once; the loop then changes the train and never touches the view.
    stateView->updateSlot(slot);
    for (const auto& [state, rail, subState, controls] : cases) {
        // Rail and sub-state are in place before the state changes, so the comparison sees the
        // whole combination.
        train->setRailId(rail);
        train->setSubState(subState);
        // The area follows the train's own signals.
        train->setState(state);
        EXPECT_EQ(stateControls(), controls) << state << " " << rail << " " << subState;
    }
    // The station's shortcut counts to the return, the row on the way out to the destination, and says so.
    const auto caption = as<ui::IHaveText>(rowView->componentsMap().get("lblTrainSubstate"));
    train->setState(TrainState::LOCAL_TO_DESTINATION);
    EXPECT_EQ(caption->text(), "At destination in");
    train->setState(TrainState::LOCAL_TO_STATION);
    EXPECT_EQ(caption->text(), "Back at station in");
    // The train is on its way back, where neither button is shown. The taps still fire, which lets
    // both actions be checked without another state.
    tap(stateView->btnCollect);
    tap(stateView->btnBonus);
    EXPECT_THAT(actions, testing::ElementsAre(TrainRowAction::COLLECT_BONUS_AT_DESTINATION_TRIGGER,
                                              TrainRowAction::SHOW_TRAIN_AT_DESTINATION_TRIGGER));

    // The same area is moved from the local train to one in the depot, so nothing of the old
    // controls may stay behind.
    stateView->updateSlot(slotOf(depot));
    EXPECT_EQ(stateControls(), (std::vector<std::string>{"lblIdle", "btnEditSend"}));
    tap(stateView->btnEditSend);
    EXPECT_EQ(actions.back(), TrainRowAction::EDIT_TRAIN_TRIGGER);

    // An empty slot shows nothing, and the previous train no longer reaches the area.
    stateView->updateSlot(nullptr);
    train->setState(TrainState::LOCAL_IN_DESTINATION);
    EXPECT_THAT(stateControls(), testing::IsEmpty());
}

// A wrapped state text, such as what a train waiting for a track needs, runs down beside the icon below it.
TEST_F(TrainRowParts, EachStateIconKeepsItsDistanceFromTheStateText) {
    const auto text = as<ui::IBaseControl>(rowView->componentsMap().get("lblTrainSubstate"));
    ASSERT_TRUE(text);
    for (const char* id : {"imgLeft", "imgCenter", "imgRight", "imgChecked"}) {
        const auto icon = as<ui::IBaseControl>(rowView->componentsMap().get(id));
        ASSERT_TRUE(icon) << id;
        // The icon must end at least 8 before the text begins: one at x 10 with a width of 30
        // needs a text at 48 or later.
        EXPECT_LE(icon->x() + icon->width(), text->x() - 8) << id;
    }
}

TEST_F(TrainRowParts, AResendOffersTheLastTripWhileItCanBeMadeAgain) {
    // Makes a train that has come home with its load and still names its last destination. The
    // load brings the collect button, the destination the resend.
    const auto loadedAt = [this](const char* uid, const char* destination) {
        const auto train =
            game.addTrain(TrainType::LOCAL, fmt::format(R"({{"train_id": "{}", "state": "local_at_station",
            "destination_def_id": "{}", "total_load": "5,3"}})",
                                                        uid, destination));
        standOnRail(train, 0);
        return train;
    };
    const auto buttons = [this] { return shown({"btnResend", "btnResendIncomplete", "btnSeeTrain", "btnCollect"}); };
    const auto slot = slotOf(loadedAt("31", "village"));
    slot->setResendAvailable(true);
    stateView->updateSlot(slot);
    // The resend takes the place of the see button; the two are not offered together.
    EXPECT_EQ(buttons(), (std::vector<std::string>{"btnResend", "btnCollect"}));
    EXPECT_EQ(stateView->btnResend->text(), "00:01:40");
    slot->setHasEnoughtMaterials(false);
    // Setting a flag on the slot does not redraw the area, so it is refreshed by hand. Missing
    // materials swap the resend for its incomplete form with the same trip time.
    stateView->refresh();
    EXPECT_EQ(buttons(), (std::vector<std::string>{"btnResendIncomplete", "btnCollect"}));
    EXPECT_EQ(stateView->btnResendIncomplete->text(), "00:01:40");

    // Without resending, or once a seasonal trip has closed, the train can only be looked at.
    slot->setResendAvailable(false);
    stateView->refresh();
    EXPECT_EQ(buttons(), (std::vector<std::string>{"btnSeeTrain", "btnCollect"}));
    // The "fair" is still open at the start, so the resend is offered at first like any other.
    const auto seasonal = slotOf(loadedAt("32", "fair"));
    seasonal->setResendAvailable(true);
    stateView->updateSlot(seasonal);
    EXPECT_EQ(buttons(), (std::vector<std::string>{"btnResend", "btnCollect"}));
    // Server time counts in milliseconds: 31,000 is 31 seconds after the start, one second past
    // the end of the "fair". The next update must take the resend away.
    game.setServerTime(TestGame::START_TIME + 31'000);
    stateView->update();
    EXPECT_EQ(buttons(), (std::vector<std::string>{"btnCollect"}));
}

TEST_F(TrainRowParts, AnInternationalTrainOnTheRoadIsSpedUpByVideoWhereVideosServe) {
    const auto train = game.addTrain(TrainType::IT, R"({"train_id": "9", "state": "it_on_the_road"})");
    const auto slot = slotOf(train);
    // With videos supported, the video button stands where the plain speed-up would be; the check
    // below finds just one of the two.
    slot->setVideoRewardsSupported(true);
    stateView->updateSlot(slot);
    EXPECT_EQ(stateControls(), (std::vector<std::string>{"imgCenter", "btnSpeedUpVideoReward"}));
    menu->update(slot);
    screen->listController()->openTrainMenu(train->uid(), true);
    // Opening the menu in the list controller does not redraw this menu, so it is refreshed
    // afterwards.
    menu->refresh();
    // On the road this train can be neither moved, edited nor taken apart; the friends list is the
    // one entry left.
    EXPECT_EQ(menuEntries(), std::vector<std::string>{"listFriends"});
}

TEST_F(TrainRowParts, TheMenuOffersWhatTheTrainCanDoAndClosesWhenNothingIsLeft) {
    const auto train = assemble("tank", {"timber"});
    standOnRail(train, 0);
    const auto slot = slotOf(train);
    const auto list = screen->listController();
    // Marked as open before the menu gets its slot, so update() draws it unfolded straight away.
    list->openTrainMenu(train->uid(), true);
    menu->update(slot);
    EXPECT_EQ(menuEntries(), (std::vector<std::string>{"btnSendToInternational", "btnSendToDepot", "btnEditTrain",
                                                       "btnDisassembleTrain"}));
    // An open menu shows the left arrow to fold it; the right one, which unfolds it, is hidden.
    EXPECT_FALSE(menu->btnRightArrow->visible());
    EXPECT_TRUE(menu->btnLeftArrow->visible());

    // On its way it may be called back, or ridden while rides still give experience.
    game.send(train);
    pullOut(train);
    // No refresh is needed here: the menu follows the train's own signals.
    EXPECT_EQ(menuEntries(), (std::vector<std::string>{"btnCancelTrain", "btnTrainRide"}));
    // A value far beyond what rides can still give, so the ride entry must go. It is a plain field
    // without a signal, hence the refresh.
    train->trainRideData()->xpGained = 1e9;
    menu->refresh();
    EXPECT_EQ(menuEntries(), (std::vector<std::string>{"btnCancelTrain"}));

    // A loaded train back home has no menu, and its row forgets that it was open.
    train->setSubState(TrainSubState::DEPARTING);
    EXPECT_THAT(menuEntries(), testing::IsEmpty());
    // With no entry left, the menu hides its group and also clears the open mark in the list, so
    // it does not spring open when entries return.
    EXPECT_FALSE(menu->grpTrainStatus->visible());
    EXPECT_FALSE(list->isTrainMenuOpen(train->uid()));
}

/// The detail of one train, opened as the trains list opens it.
class TrainDetail : public TrainManagement {
protected:
    // Ends the detail before the base class clears the pooled rows. Tests that open just one of
    // the two screens leave the other reference empty, and endController() is still called on it.
    ~TrainDetail() override { endController(detail); }

    /// Opens the detail of a train at home, which shows its menu, and checks the menu's entries.
    void expectMenuOfATrainAtHomeWithinItsBand();

    void openDetail(TrainModel* train) {
        // As in open(), a package loaded by the test beforehand is kept, and the tablet's is the
        // default.
        if (!factory) {
            load(false);
        }
        game.context->mapBorrowed<ui::UIFactory>(factory);
        detail = createController<TrainDetailScreenController>(*game.context);
        const auto slot = make<TrainSlotDTO>(Ref<TrainModel>(train), game.get<ITimeService>(),
                                             game.get<IContractorsModel>(), game.get<FriendModel>());
        responder = respondAndStart(detail, slot, answers);
        framework->addChildAt(detail->view(), 0);
        settle();
    }

    /// Each part's id and count, as the cards list them.
    std::vector<std::string> parts() const {
        std::vector<std::string> listed;
        const auto& items = detail->listTrainDetailItems->dataProvider();
        for (int i = 0; i < items->length(); ++i) {
            const auto part = cast<TrainPartDTO>(items->getItemAt(i).asObject());
            // A part that occurs three times is listed once, as in "timber x3".
            listed.push_back(part->definition()->id() + " x" + std::to_string(part->count()));
        }
        return listed;
    }

    Ref<TrainDetailScreenController> detail;
};

TEST_F(TrainDetail, ListsTheLocomotiveThenEachKindOfWagonWithItsCount) {
    game.addDefinitions(R"({"locomotive": [{"id": "long", "power": 4, "width2": 600}]})");
    start();
    openDetail(assemble("long", {"timber", "timber", "nails", "timber"}));
    // Wagons are grouped by kind in the order of their first appearance: the timber wagon behind
    // the nails joins the first group instead of making a new card.
    EXPECT_THAT(parts(), testing::ElementsAre("long x1", "timber x3", "nails x1"));
    // Four wagons are coupled, and the power of 4 allows four.
    EXPECT_EQ(detail->lblWagonCount->text(), "4/4");
    // The menu stands open, with no arrows to fold it.
    EXPECT_TRUE(detail->menu()->scTrainMenu->visible());
    // The detail's layout has no such button at all, so the menu must work with a null arrow.
    EXPECT_FALSE(detail->menu()->btnRightArrow);

    // openDetail() overwrites the reference, so the first detail has to be ended before the second
    // is made.
    endController(detail);
    openDetail(assemble("long", {}));
    EXPECT_THAT(parts(), testing::ElementsAre("long x1"));
}

TEST_F(TrainDetail, ClosesAfterWhatTakesTheTrainOffItsListAndStaysForWhatTheTrainShowsItself) {
    start();
    game.record({SendTrainEvent::SEND_TO_DEPOT, TrainEvent::SPEED_UP_TRAIN, StationTrainEvent::TRAIN_CLICKED,
                 ConstructionYardEvent::OPEN_TRAIN_IN_CONSTRUCTION_YARD});
    const auto train = assemble("tank", {"timber"});
    standOnRail(train, 0);
    openDetail(train);

    // An empty train has nothing to collect.
    detail->onTrainMenuControllerAction(TrainRowAction::COLLECT_AT_STATION_TRIGGER, train->uid());
    // The detail shows one given train, so adding a new one is not its business: no event follows
    // and it stays open.
    detail->onTrainMenuControllerAction(TrainRowAction::ADDED_TRAIN_TRIGGER, "");
    detail->onTrainMenuControllerAction(TrainRowAction::SPEED_UP_TRAIN, train->uid());
    // takeEvents() also empties the record, so the check after the next tap sees that tap's event
    // alone.
    EXPECT_THAT(game.takeEvents(), testing::ElementsAre(TrainEvent::SPEED_UP_TRAIN));
    // A speed-up leaves the train on its list, so the detail stays open; the move to the depot
    // below takes it off and closes the screen.
    EXPECT_THAT(answers, testing::IsEmpty());

    tap(detail->menu()->btnSendToDepot);
    EXPECT_THAT(game.takeEvents(), testing::ElementsAre(SendTrainEvent::SEND_TO_DEPOT));
    EXPECT_THAT(answers, testing::ElementsAre(ActionResponder::ACTION_CLOSE));
}

/// A train at home shows its menu; every entry must stand within the menu's band, which the tablet once drew
/// too low for its buttons.
void TrainDetail::expectMenuOfATrainAtHomeWithinItsBand() {
    // Starts the game itself and opens the detail in whichever package is loaded, so a caller
    // picks the layout first and does not call start().
    start();
    const auto train = assemble("tank", {"timber"});
    standOnRail(train, 0);
    openDetail(train);
    const auto band = detail->menu()->scTrainMenu;
    ASSERT_TRUE(band->visible());
    int shown = 0;
    for (int i = 0; i < band->numChildren(); ++i) {
        const auto entry = band->getChildAt(i);
        if (!entry->visible()) {
            continue;
        }
        ++shown;
        SCOPED_TRACE(entry->id());
        // The layout keeps the entries in a group of its own inside the band.
        double top = entry->y();
        // Adds the offsets of the holders between entry and band, leaving out the band's own: an
        // entry at 4 in a group at 6 stands at 10 within the band.
        for (auto holder = entry->parent(); holder && holder.get() != band.get(); holder = holder->parent()) {
            top += as<ui::IBaseControl>(holder.get())->y();
        }
        const double bottom = top + entry->height();
        EXPECT_GE(top, 0);
        EXPECT_LE(bottom, band->height());
        // The space above must equal the space below, give or take 1. In a band 60 high, an entry
        // 40 high at 10 ends at 50 and leaves 10 on both sides.
        EXPECT_NEAR(top, band->height() - bottom, 1) << "centred in the band";
    }
    // Hidden entries are skipped, so without this count a menu with nothing in it would pass.
    EXPECT_GT(shown, 0);
}

TEST_F(TrainDetail, TheMenusEntriesStandWithinTheirBandOnATablet) {
    expectMenuOfATrainAtHomeWithinItsBand();
}

TEST_F(TrainDetail, TheMenusEntriesStandWithinTheirBandOnAPhone) {
    // The package has to be loaded before the helper runs, as openDetail() would otherwise take
    // the tablet's.
    load(true, 1152, 648);
    expectMenuOfATrainAtHomeWithinItsBand();
}

// A long wagon fills its picture's width, so the picture must end where the count's badge begins, or the badge
// covers its rear wheels.
TEST_F(TrainDetail, EachPartsCountStandsClearOfItsPicture) {
    start();
    openDetail(assemble("tank", {"timber", "timber", "nails"}));
    int cards = 0;
    for (const auto& renderer : detail->listTrainDetailItems->getRendererPool()) {
        const auto card = as<TrainPartDetailViewController>(renderer->getController());
        // Pooled cards that show no part have an empty caption and no place worth measuring.
        if (!card || card->lblCaption->text().empty()) {
            continue;
        }
        ++cards;
        const auto picture = cast<ui::IBaseControl>(card->imgItem);
        // The badge is the group that holds the count's label, so its frame is measured and not
        // the smaller text.
        const auto badge = as<ui::IBaseControl>(cast<ui::IBaseControl>(card->lblItemCount)->parent());
        ASSERT_TRUE(badge);
        // Picture and badge have different parents, so their edges are compared in global
        // coordinates.
        const auto pictureRight = picture->localToGlobal({picture->width(), 0}).x;
        const auto pictureBottom = picture->localToGlobal({0, picture->height()}).y;
        const auto badgeTopLeft = badge->localToGlobal({0, 0});
        // One clear direction is enough: the picture may end to the left of the badge or above it.
        EXPECT_TRUE(pictureRight <= badgeTopLeft.x || pictureBottom <= badgeTopLeft.y)
            << card->lblCaption->text() << ": the picture ends at " << pictureRight << ", the badge starts at "
            << badgeTopLeft.x;
    }
    // The locomotive, the timber wagons and the nails wagon make three cards; fewer would mean
    // that cards were skipped unmeasured.
    EXPECT_GE(cards, 3);
}

/// The sample world's trains, drawn from what the content tool built.
class SampleTrainManagement : public TrainDetail {
protected:
    /// The sample world's game at the player's level, in the package of that device.
    void startSample(bool phone, int width, int height, int level) {
        // The pictures are decoded for the graphics that draw them, so these come first.
        pixels = std::make_unique<host::OffscreenGraphics>(width, height);
        content = std::make_unique<TestContent>(true);
        load(phone, width, height);
        // The sample world and the player's level go in before the start, so the game begins with
        // them.
        TestContent::useSampleWorld(game);
        game.addData(fmt::format(R"({{"trains_player": {{"level": {}}}}})", level));
        start(5);
        game.materials()->setPlayerMaterial(MaterialId::GOLD, 500);
    }

    /// Serves the drawings of the trains' parts, and with `thumbnails` their cards' pictures too.
    void serveParts(std::initializer_list<const TrainModel*> trains, bool thumbnails = false) {
        for (const TrainModel* train : trains) {
            // The locomotive comes first, then each wagon in turn. Wagons of one kind are repeated
            // here and simply served again.
            std::vector<Ref<TrainPartDefinition>> parts{train->getLocoDefinition()};
            for (int i = 0; i < train->numWagons(); ++i) {
                parts.push_back(train->getWagonDefinition(i));
            }
            for (const auto& part : parts) {
                content->serveBuiltPart(part);
                if (thumbnails) {
                    const std::string thumb = ResourcesContext::getThumbResourceId(part);
                    content->serve(thumb, TestContent::built(thumb));
                }
            }
        }
    }

    /// Lets the pictures come in, and draws what is shown.
    void shoot(const std::string& name) {
        step(1000);
        // The order matters: the step lets the screen ask for its pictures, the content then
        // delivers them, and the last settling draws them before the screenshot.
        content->settle();
        settle();
        std::cout << "screenshot: " << screenshot(name).string() << "\n";
    }

    void TearDown() override {
        // Done here and not left to the base destructors: the members of this class, the content
        // and the graphics, are destroyed before those run, and the screens still use them.
        endController(screen);
        endController(detail);
        // Empty if the test ended before startSample() had made it.
        if (content) {
            content->settle();
        }
    }

    void show(bool phone, int width, int height, const std::string& name) {
        startSample(phone, width, height, 3);
        const auto waiting = assemble("1", {"3", "6", "3"});
        standOnRail(waiting, 0);
        const auto away = assemble("1", {"6", "6"});
        standOnRail(away, 1);
        // The sample world brings its own destinations, so the first one defined is taken instead
        // of an id from the small test world.
        game.send(away, game.get<IDefinitionsDatabase>()->getAll<DestinationDefinition>().front()->id());
        pullOut(away);
        // Served before the screen opens, so the drawings are there when its rows ask for them.
        serveParts({waiting, away});
        open();
        // The menu of the waiting train is unfolded.
        tap(row(0)->menu()->btnRightArrow);
        shoot(name);
    }

    void showDetail(bool phone, int width, int height, const std::string& name) {
        startSample(phone, width, height, 3);
        const auto train = assemble("1", {"3", "6", "3"});
        standOnRail(train, 0);
        // The detail's cards show thumbnails, which the list's rows do without, hence the second
        // argument.
        serveParts({train}, true);
        openDetail(train);
        shoot(name);
    }

    // Declared before the content, so the graphics outlive the pictures decoded for them.
    std::unique_ptr<host::OffscreenGraphics> pixels;
    std::unique_ptr<TestContent> content;
};

// A phone of 19.5 by 9 and a tablet of 16 by 10, each in its own package.
TEST_F(SampleTrainManagement, OnAPhone) {
    show(true, 1560, 720, "train-management-phone");
}

TEST_F(SampleTrainManagement, OnATablet) {
    show(false, 1280, 800, "train-management-tablet");
}

TEST_F(SampleTrainManagement, TheInternationalAndDepotTrainsOnATablet) {
    startSample(false, 1280, 800, 20);
    player()->setTrainSlotsCountInternational(4);
    const auto idle = game.addTrain(TrainType::IT, R"({"train_id": "21", "locomotive_def_id": "1",
        "wagon_ids": ["3", "6", "3"], "state": "it_idle"})");
    // Arrives 5400 seconds after the start, an hour and a half, so the train is still on the road
    // in the screenshot.
    const auto away = game.addTrain(TrainType::IT, fmt::format(R"({{"train_id": "22", "locomotive_def_id": "1",
        "wagon_ids": ["6", "6"], "state": "it_on_the_road", "arrival": {}}})",
                                                               TestGame::START_SECONDS + 5400));
    const auto resting = game.addTrain(TrainType::DEPOT, R"({"train_id": "23", "locomotive_def_id": "1",
        "wagon_ids": ["3", "3"], "state": "depot_in_depot"})");
    serveParts({idle, away, resting});
    open(TrainManagementViewState::INTERNATIONAL_TRAINS);
    shoot("train-management-international");
    // The depot is shown by changing tabs on the open screen, so the second picture also covers
    // the redrawing of its rows.
    tap(screen->btnDepotTrains);
    shoot("train-management-depot");
}

TEST_F(SampleTrainManagement, TheDetailOnAPhone) {
    showDetail(true, 1560, 720, "train-detail-phone");
}

TEST_F(SampleTrainManagement, TheDetailOnATablet) {
    showDetail(false, 1280, 800, "train-detail-tablet");
}

} // namespace
} // namespace duzeva::game
