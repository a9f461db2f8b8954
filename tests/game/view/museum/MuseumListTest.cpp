/*
 * Checks the museum's locomotive list: its era and display filters, search, sorting, level filter,
 * row states, buying and scrolling. show opens the screen on an era and a display type; tests then
 * press its buttons or change the museum model, and read the result either from listed, which
 * gives the ids in the screen's data, or from row, which finds the pooled row of one id. Typing in
 * the search is delayed by a timer, so that test moves the timers by hand. The last fixture runs
 * once per layout.
 */
#include "MuseumFixture.h"
#include "core/time/IdTimer.h"
#include "game/core/ObjectType.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/museum/MuseumModel.h"
#include "game/model/museum/MuseumTrainDetailViewData.h"
#include "game/model/museum/MuseumTrainsListViewData.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/storage/IStorageModel.h"
#include "game/view/museum/MuseumTrainDetailViewControllerZentile.h"
#include "game/view/museum/MuseumTrainsListControllerZentile.h"
#include "game/view/museum/MuseumTrainsListItemRendererControllerZentile.h"
#include "game/view/station/train/ZentileTrain.h"
#include "game/view/train/Train2DModelRenderer.h"
#include "game/view/widgets/MultiSlotDropDownFilter.h"
#include "host/overlay/Overlay.h"
#include "host/overlay/TextField.h"
#include "runtime/Json.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/input/TextInputWrapper.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/list/ListRenderer.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;

/// The museum's locomotive list, over the sample world's ten locomotives.
class MuseumList : public MuseumFixture {
protected:
    // The detail was opened from the list, so it ends first; in tests that open none, its
    // reference is still empty.
    ~MuseumList() override {
        endController(detail);
        endController(screen);
    }

    // The view data is kept in a member, because the first test checks that the screen empties it.
    void show(const std::string& eraId, const std::string& displayType) {
        data = make<MuseumTrainsListViewData>(eraId, displayType);
        open(screen, data);
    }

    // Reads the filtered and sorted data rather than the rows, so it also covers entries that are
    // scrolled out of view.
    std::vector<std::string> listed() const {
        std::vector<std::string> names;
        for (const auto& locomotive : screen->shownLocomotives()->items()) {
            names.push_back(locomotive->id());
        }
        return names;
    }

    /// A press, as a player's: the button flips its own state first.
    static void press(ui::IHaveInteraction* button) { button->onTriggered().dispatch(); }

    // Finds a row by the locomotive it shows now, as pooled rows are reused. If none does, the
    // test fails with the id and gets null, so ask just for locomotives on the visible part of the
    // list.
    Ref<MuseumTrainsListItemRendererControllerZentile> row(const std::string& id) const {
        for (const auto& renderer : screen->listTrains->getRendererPool()) {
            const auto found = as<MuseumTrainsListItemRendererControllerZentile>(renderer->getController().get());
            if (found && found->item() && found->item()->id() == id) {
                return found;
            }
        }
        ADD_FAILURE() << "No row shows " << id;
        return nullptr;
    }

    Ref<MuseumTrainsListControllerZentile> screen;
    Ref<MuseumTrainDetailViewControllerZentile> detail;
    Ref<MuseumTrainsListViewData> data;
};

TEST_F(MuseumList, OpensOnTheEraAndListOfTheMainScreenOnceAndKeepsThePlayersChoicesAfterADetail) {
    start("1,2");
    // Added after the start, so it is the one locomotive with a new mark.
    museum()->addLoco(locomotive("8"));
    show("144", MuseumModel::NEW);
    EXPECT_TRUE(screen->btnMaglev->selected());
    EXPECT_TRUE(screen->btnDisplayNew->selected());
    EXPECT_FALSE(screen->btnSearch->selected());
    EXPECT_FALSE(screen->scSearchOpened->visible());
    EXPECT_EQ(screen->searchInput()->text(), "");
    // The screen uses up the request as it opens. Were the era and type still in the data, the
    // later init would apply them again over the player's own choices.
    EXPECT_EQ(data->eraId, "");
    EXPECT_EQ(data->displayType, "");
    EXPECT_THAT(listed(), ElementsAre("8"));
    EXPECT_THAT(takeTracking(), ElementsAre("track.trackingMuseumEntry"));

    row("8")->btnTrainDetail->onTriggered().dispatch();
    const auto opened = takeScreens();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].id, ScreenName::MUSEUM_DETAIL);
    // The list is deinitialised but kept, as when another screen covers it; its controller holds
    // the player's choices until it is initialised again.
    screen->deinit();
    open(detail, opened[0].data);
    detail->deinit();

    // The detail took the new mark away; coming back shows the list again as the player left it.
    screen->init();
    EXPECT_TRUE(screen->btnMaglev->selected());
    EXPECT_TRUE(screen->btnDisplayNew->selected());
    // The filter is still on new ones, and locomotive 8 lost its mark in the detail, so nothing is
    // left.
    EXPECT_THAT(listed(), testing::IsEmpty());
    EXPECT_THAT(takeTracking(), ElementsAre("track.trackingMuseumEntry"));
}

TEST_F(MuseumList, ASearchWaitsForThePlayerAndLooksThroughEveryLocomotive) {
    // The overlay supplies the text fields, so it is set before the screen is made; the fixture's
    // destructor takes it away again.
    ui::TextInputWrapper::init(&host::overlay());
    start("1,2");
    show("82", MuseumModel::COLLECTED);
    // Both collected locomotives belong to other eras than this one, so the filters leave nothing.
    EXPECT_THAT(listed(), testing::IsEmpty());
    press(screen->btnSearch);
    ASSERT_TRUE(screen->scSearchOpened->visible());
    // The last field added to the overlay is the one that the search has just opened.
    const Ref<host::TextField> field = host::overlay().textFields().back();
    EXPECT_TRUE(field->isVisible() && field->hasFocus()) << "the search takes the typing as it opens";
    field->setText("KING");
    // 24 ticks of 20 make 480 ms, just short of the half second that the search waits.
    for (int waited = 0; waited < 480; waited += 20) {
        core::IdTimer::processTick(20);
    }
    EXPECT_THAT(listed(), testing::IsEmpty()) << "the typing has not paused for half a second yet";
    // Two more ticks bring the total to 520 ms, past the limit, and the search runs.
    for (int waited = 0; waited < 40; waited += 20) {
        core::IdTimer::processTick(20);
    }
    // "KING" finds the kingfisher whatever the case, though it is neither collected nor in the
    // chosen era: the search sets both filters to all, as the next two checks show.
    EXPECT_THAT(listed(), ElementsAre("3"));
    EXPECT_TRUE(screen->btnTypeAll->selected());
    EXPECT_TRUE(screen->btnDisplayAll->selected());

    // Closing the search clears it.
    press(screen->btnSearch);
    EXPECT_EQ(screen->searchInput()->text(), "");
    // The filters stay on all after the search is closed, so all ten are listed and not the empty
    // list from before.
    EXPECT_EQ(listed().size(), 10u);
}

TEST_F(MuseumList, TheGreyButtonsChooseTheOrderAndOnlyTheCurrentOnesHides) {
    start("1");
    show("", MuseumModel::ALL);
    // By power, and the same power by id: the kingfisher before the badger, the voltline before the zephyr.
    EXPECT_THAT(listed(), ElementsAre("10", "1", "2", "3", "4", "5", "6", "7", "8", "9"));
    EXPECT_FALSE(screen->btnSortPowerGrey->visible());

    // A grey button belongs to an order that is not in use. Pressing it chooses that order and
    // hides it.
    press(cast<ui::ToggleButton>(screen->btnSortNameGrey));
    EXPECT_THAT(listed(), ElementsAre("6", "4", "9", "3", "5", "1", "2", "7", "10", "8"));
    EXPECT_FALSE(screen->btnSortNameGrey->visible());
    // The first press returns to the order by power, ascending; the second, on the active button,
    // turns the direction round.
    press(cast<ui::ToggleButton>(screen->btnSortPowerGrey));
    press(cast<ui::ToggleButton>(screen->btnSortPower));
    // Descending is the exact reverse.
    EXPECT_THAT(listed(), ElementsAre("9", "8", "7", "6", "5", "4", "3", "2", "1", "10"));
    EXPECT_TRUE(screen->btnSortNameGrey->visible());
    EXPECT_FALSE(screen->btnSortPowerGrey->visible());
}

TEST_F(MuseumList, TheLevelFilterNarrowsTheListAndARowShowsALocomotiveCollectedMeanwhile) {
    start("1");
    show("", MuseumModel::UNCOLLECTED);
    screen->levelFilter()->setSelected(2, true);
    EXPECT_THAT(listed(), ElementsAre("3", "5", "7"));
    // Under the uncollected filter this locomotive no longer fits, which makes it visible whether
    // the list was rebuilt.
    museum()->addLoco(locomotive("5"));
    // The row turns collected, and stays until the next rebuild.
    EXPECT_THAT(listed(), ElementsAre("3", "5", "7"));
    // The row's text changes when it is next drawn, so it is read after settling.
    settle();
    EXPECT_EQ(row("5")->lblStatus->text(), "In your collection");
}

TEST_F(MuseumList, RowsShowWhetherTheLocomotiveIsCollectedAndCanBeBought) {
    start("1,2,4");
    // Locomotive 2 stands in storage and another copy in a train; the buy buttons of the others follow the shop.
    game.storage()->addItem(ObjectType::PLAYER, ObjectType::LOCOMOTIVE, "2", 2);
    game.storage()->useItem(ObjectType::PLAYER, ObjectType::LOCOMOTIVE, "2", 1);
    show("81", MuseumModel::ALL);
    struct Look {
        std::string id;
        std::string state;
        bool buy;
        bool status;
        bool grey;
        bool stored;
        bool inUse;
    };
    // Takes all the visible signs of a row at once. The values are listed in the order of Look's
    // fields, so the two have to change together.
    const auto lookOf = [this](const std::string& id) {
        const auto shown = row(id);
        return Look{id,
                    shown->view()->currentState(),
                    shown->btnBuy->visible(),
                    shown->lblStatus->visible(),
                    shown->trainRenderer()->train()->isGrayScale(),
                    shown->imgStorage->visible(),
                    shown->imgTrain->visible()};
    };
    const auto canBuy = [this](const std::string& id) { return museum()->canBuy(locomotive(id)); };
    const Look collected = lookOf("2");
    EXPECT_EQ(collected.state, "default");
    EXPECT_FALSE(collected.buy || collected.grey);
    EXPECT_TRUE(collected.status && collected.stored && collected.inUse);
    // Both are missing from the collection "1,2,4". The buy button and the status text exclude
    // each other: whichever way canBuy answers, exactly one of them shows.
    for (const char* id : {"3", "10"}) {
        const Look missing = lookOf(id);
        EXPECT_EQ(missing.state, "NOT_COLLECTED") << id;
        EXPECT_TRUE(missing.grey) << id;
        EXPECT_EQ(missing.buy, canBuy(id)) << id;
        EXPECT_EQ(missing.status, !canBuy(id)) << id;
    }

    // Makes sure that at least one of the two takes the branch with a buy button.
    EXPECT_TRUE(canBuy("3")) << "the shop sells the kingfisher";

    game.record({ShopOpenFromMuseumEvent::REQUEST_OPEN});
    row("3")->btnBuy->onTriggered().dispatch();
    // A wagon is nobody's to buy here.
    screen->itemActionSignal().dispatch(game.definition<WagonDefinition>("7"), "buy");
    // A single event for two requests: the locomotive's button sent it, and the wagon's "buy"
    // added none.
    EXPECT_THAT(game.takeEvents(), ElementsAre(ShopOpenFromMuseumEvent::REQUEST_OPEN));
}

TEST_F(MuseumList, ALocomotiveOnlyInTheSpecialOfferCanBeBoughtAndOneThatNobodySellsIsNotCollectedYet) {
    // Without the sample definitions, what can be bought depends on the one price added below.
    game.definitionsTable.reset();
    game.definitions.add(ObjectType::LOCOMOTIVE, {{"id", 1}, {"is_in_museum", true}});
    game.definitions.add(ObjectType::LOCOMOTIVE, {{"id", 2}, {"is_in_museum", true}});
    // The price is for locomotive 2, so locomotive 1 has none and remains unsold.
    game.definitions.add(ObjectType::PRICE,
                         {{"id", 50}, {"object_def_type", "locomotive"}, {"object_def_id", 2}, {"price", "2,10"}});
    // The offer runs from the game's start time for 60,000, so it is open while the test runs, and
    // it lists the price with id 50.
    game.addData(
        toJson(Value::map({{"special_offer", Value::map({{"1", Value::map({{"start_time", TestGame::START_TIME},
                                                                           {"end_time", TestGame::START_TIME + 60'000},
                                                                           {"prices", Value::list({50})}})}})}})));
    start("");
    show("", MuseumModel::ALL);
    const auto unsold = row("1");
    EXPECT_EQ(unsold->view()->currentState(), MuseumTrainsListItemRendererControllerZentile::STATE_NOT_COLLECTED);
    EXPECT_TRUE(unsold->lblStatus->visible());
    EXPECT_EQ(unsold->lblStatus->text(), "Not collected yet");
    EXPECT_FALSE(unsold->btnBuy->visible());
    const auto offered = row("2");
    EXPECT_TRUE(offered->btnBuy->visible());
    EXPECT_FALSE(offered->lblStatus->visible());
}

/// Ten locomotives in two columns, a row more than the list shows, on either layout (true: the phone's): a finger's
/// drag and the wheel take the player down to the last row.
class MuseumListScrolling : public MuseumList, public testing::WithParamInterface<bool> {};

TEST_P(MuseumListScrolling, ADragAndTheWheelReachTheLastRow) {
    // The phone layout is loaded here, before show, because prepare keeps a package that is
    // already there. The other case leaves the loading to prepare.
    if (GetParam()) {
        load(true, 1152, 648);
    }
    start("1");
    show("", MuseumModel::ALL);
    ASSERT_EQ(listed().size(), 10U);
    // If all rows fitted, the maximum would be 0 and the final position would prove nothing.
    ASSERT_GT(screen->listTrains->maxScrollPosition(), 0);

    EXPECT_GT(dragUpThenWheelDown(*screen->listTrains), 0);
    EXPECT_EQ(screen->listTrains->scrollPosition(), screen->listTrains->maxScrollPosition());
    // Reaching the maximum position is not enough: a row must also be filled with the last
    // locomotive, and row reports a failure if it is not.
    EXPECT_NE(row(listed().back()), nullptr);
}

// testing::Bool gives false and true, and the lambda turns them into readable endings, so the
// phone's case ends in "/Phone" instead of an index.
INSTANTIATE_TEST_SUITE_P(Layouts, MuseumListScrolling, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Phone" : "Tablet"; });

} // namespace
} // namespace duzeva::game
