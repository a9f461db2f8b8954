/*
 * Drives the destinations screen of a running test game through its real controller, list and
 * cards. A test adds definitions, calls start(), assembles a train and passes it to open(), which
 * creates the screen and collects its answers; presses are then dispatched on the buttons, and the
 * results are read from labels, view states, events, tasks and the train itself. Later tests
 * render the screen with built content, visit a destination and check the cards' time and
 * effectivity formatting without a game. Definitions go in before the game starts, and services
 * the screen needs are mapped before it opens.
 */
#include "../GameUITest.h"
#include "../station/TestContent.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/destinations/DestinationEvents.h"
#include "game/model/destinations/DestinationItemDTO.h"
#include "game/model/destinations/DestinationViewData.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/DialogId.h"
#include "game/model/player/DuzevaPlayerVO.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationType.h"
#include "game/model/station/StationVO.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainDescriptor.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainState.h"
#include "game/model/train/TrainType.h"
#include "game/model/video/IVideoRewardService.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "game/view/destinations/DestinationsRendererController.h"
#include "game/view/destinations/DestinationsScreenController.h"
#include "game/view/train/Train2DModelRenderer.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "support/game/model/TestVideoRewards.h"
#include "support/game/model/TrainsGame.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/control/button/Button.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/list/ListRenderer.h"
#include "ui/util/UIUtils.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

#include <gmock/gmock.h>

#include <iostream>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

/// The destinations screen over the game's package, opened for a train of a running game, as its context opens it.
class DestinationsScreen : public GameUITest {
protected:
    // The screen ends first, while its rows are still in use, and the shared row cache is emptied
    // after it. A test may arrive here without having opened a screen, or after show() has ended
    // it.
    ~DestinationsScreen() override {
        endController(screen);
        // The pooled rows belong to this test's package, as they would to one game's.
        AttributeRendererFactory::clearCached();
    }

    void start() {
        game.start();
        // The game starts with a localization of its own; the screens read the package's texts.
        StaticContext::setLocalization(texts);
    }

    /// The fair, a countdown destination opened an hour and a half ago: its hour is over, and it rests for the last
    /// 30 seconds of its minute.
    void addCoolingDownFair() {
        game.definitions.add(ObjectType::DESTINATION_COUNTDOWN,
                             {{"id", 1}, {"is_active", 1}, {"active_time", 3600}, {"cooldown", 60}});
        game.definitions.add(ObjectType::DESTINATION, {{"id", "fair"}, {"time", 50}, {"destination_countdown_id", 1}});
        // The start lies 3630 seconds back: 3600 of activity and 30 of the 60 of cooldown have
        // passed, so 30 remain. The time counts from the test game's fixed start, not from the
        // real clock.
        game.addData(
            fmt::format(R"({{"destination_countdowns": [{{"destination_countdown_id": 1, "start_time": {}}}]}})",
                        TestGame::START_SECONDS - 3630));
    }

    Ref<TrainModel> assemble(const std::string& locomotive, const std::vector<std::string>& wagons) {
        // The game's own assemble takes the wagons before the locomotive, the reverse of this
        // helper.
        return game.assemble(TrainType::LOCAL, wagons, locomotive);
    }

    /// Opens the screen in the package that `load` loaded, on the tablet's by default.
    void open(const TrainModel* train) {
        // A test that wants another package or size calls load() beforehand; the factory is then
        // set and this default is skipped.
        if (!factory) {
            load(false);
        }
        // The controller is created from this context, so the factory has to be mapped before it.
        game.context->mapBorrowed<ui::UIFactory>(factory);
        screen = createController<DestinationsScreenController>(*game.context);
        const auto config = make<DestinationsControllerConfig>(train->uid());
        // The actions the screen sends to its responder end up in `answers`, which is how the
        // tests see that it asked to close.
        responder = respondAndStart(screen, config, answers);
        framework->addChildAt(screen->view(), 0);
        settle();
    }

    // Reads the list's data and not its cards, so destinations that have no card on the first page
    // are included, in list order.
    std::vector<std::string> listedIds() const {
        std::vector<std::string> ids;
        const auto& items = screen->listDestinations->dataProvider();
        for (int i = 0; i < items->length(); ++i) {
            ids.push_back(cast<DestinationItemDTO>(items->getItemAt(i).asObject())->destinationId());
        }
        return ids;
    }

    /// The card that shows the destination, among those on the first page.
    Ref<DestinationsRendererController> card(const std::string& destinationId) const {
        for (const auto& renderer : screen->listDestinations->getRendererPool()) {
            // Pooled renderers may have no destination controller or no item yet, so both are
            // checked before the id is compared.
            const auto row = as<DestinationsRendererController>(renderer->getController().get());
            if (row && row->item() && row->item()->destinationId() == destinationId) {
                return row;
            }
        }
        // This records a failure without ending the test, and the caller gets null.
        ADD_FAILURE() << "No card shows " << destinationId;
        return nullptr;
    }

    void step(double milliseconds = 40) {
        // Game time moves first and the interface settles afterwards, so that labels and states
        // read next reflect the new time.
        game.advance(milliseconds);
        settle(2);
    }

    TrainsGame game;
    Ref<DestinationsScreenController> screen;
    Ref<ActionResponder> responder;
    // Grows over the whole test and is not cleared between presses, so an expected single close
    // also proves that no earlier press closed the screen.
    std::vector<std::string> answers;
};

TEST_F(DestinationsScreen, ListsOnlyTheDestinationsThatFitTheTrainShortestTripFirst) {
    // Power 2 is the second number of the "1/2" below, the single timber wagon the first. The tax
    // of 1200 tests the grouping of thousands.
    game.definitions.add(ObjectType::LOCOMOTIVE,
                         {{"id", "hauler"}, {"power", 2}, {"dispatch_tax", 1200}, {"dispatch_xp", 4}, {"width2", 600}});
    game.definitions.add(ObjectType::DESTINATION, {{"id", "far"}, {"time", 900}});
    game.definitions.add(ObjectType::DESTINATION, {{"id", "near"}, {"time", 20}});
    // With 10 seconds this would be the shortest trip and head the list if its era were not
    // compared with the engine's.
    game.definitions.add(ObjectType::DESTINATION, {{"id", "diesel"}, {"time", 10}, {"era_id", 2}});
    start();
    open(assemble("hauler", {"timber"}));

    // "town" takes passengers, and "diesel" other engines.
    EXPECT_THAT(listedIds(), ElementsAre("near", "village", "far"));
    EXPECT_EQ(screen->lblTaxNumbers->text(), "-1 200");
    EXPECT_EQ(screen->lblWagonsNumbers->text(), "1/2");
    EXPECT_FALSE(screen->scPassengers->visible());
    EXPECT_FALSE(screen->scMail->visible());
    EXPECT_EQ(card("near")->btnSend->text(), "00:00:20");
}

TEST_F(DestinationsScreen, APassengerTrainTakesWhatThePlayerHasUpToItsRoom) {
    start();
    // The player's 50 passengers are more than the coach's 20 places, so the label stops at 20/20
    // and the full mark appears. The 4 pieces of mail stay below the room of 10, giving 4/10 and
    // no mark.
    game.materials()->setPlayerMaterial(MaterialId::PEOPLE, 50);
    game.materials()->setPlayerMaterial(MaterialId::POST, 4);
    open(assemble("tank", {"coach"}));

    EXPECT_THAT(listedIds(), ElementsAre("town"));
    EXPECT_EQ(screen->lblPassengersNumbers->text(), "20/20");
    EXPECT_TRUE(screen->scPassengersFull->visible());
    EXPECT_EQ(screen->lblMailNumbers->text(), "4/10");
    EXPECT_FALSE(screen->scMailFull->visible());
    // The bar's value is the amount itself, not a fraction of the room.
    EXPECT_EQ(screen->pbarMail->value(), 4);
}

TEST_F(DestinationsScreen, ChoosingADestinationSendsTheTrainAndClosesTheScreen) {
    start();
    game.materials()->setPlayerMaterial(MaterialId::GOLD, 100);
    const auto train = assemble("tank", {"timber"});
    open(train);
    // Empties the tasks queued by starting and assembling, so that the check below sees just the
    // one for this send.
    game.takeTasks();

    card("village")->btnSend->onTriggered().dispatch();
    step();
    EXPECT_THAT(answers, ElementsAre(ActionResponder::ACTION_CLOSE));
    EXPECT_EQ(train->state(), TrainState::LOCAL_TO_DESTINATION);
    EXPECT_THAT(game.takeTasks(), ElementsAre(HasSubstr("\"village\"")));

    // A send that is confirmed only after the screen has closed calls back into a closed screen.
    screen->deinit();
    // Calls the callback by hand while the screen is deinitialized; the answers must stay at the
    // one close from before.
    screen->onCloseView();
    EXPECT_THAT(answers, ElementsAre(ActionResponder::ACTION_CLOSE));
    // Balances the deinit() above, so the fixture's destructor ends an initialized screen as in
    // the other tests.
    screen->init();
}

TEST_F(DestinationsScreen, DecliningAWarningLeavesTheScreenOpenAndAcceptingItSends) {
    start();
    game.materials()->setPlayerMaterial(MaterialId::GOLD, 100);
    // Fewer passengers than the coach has room for.
    game.materials()->setPlayerMaterial(MaterialId::PEOPLE, 5);
    // The coach has 20 places, so 5 passengers leave 15 empty and the press raises an alert
    // instead of sending.
    const auto train = assemble("tank", {"coach"});
    open(train);

    card("town")->btnSend->onTriggered().dispatch();
    ASSERT_THAT(game.gui()->dialogs, SizeIs(1));
    EXPECT_EQ(game.gui()->dialogs[0].id, DialogId::ALERT);
    // Closing the alert without an answer counts as declining: the train stays at the station and
    // the screen gives no answer.
    game.gui()->dialogs[0].responder->close();
    step();
    EXPECT_THAT(answers, IsEmpty());
    EXPECT_EQ(train->state(), TrainState::LOCAL_AT_STATION);

    card("town")->btnSend->onTriggered().dispatch();
    // The test interface keeps the dialogs it has shown, so the second alert is at index 1 beside
    // the closed first one.
    ASSERT_THAT(game.gui()->dialogs, SizeIs(2));
    // Accepting is simulated by dispatching the dialog's action signal, which carries the
    // responder itself along with the chosen action.
    game.gui()->dialogs[1].responder->onAction().dispatch(game.gui()->dialogs[1].responder,
                                                          ActionResponder::ACTION_YES);
    step();
    EXPECT_THAT(answers, ElementsAre(ActionResponder::ACTION_CLOSE));
    EXPECT_EQ(train->state(), TrainState::LOCAL_TO_DESTINATION);
}

TEST_F(DestinationsScreen, AFullDepotOpensTheShopAndARoomyOneTakesTheTrain) {
    start();
    const auto train = assemble("tank", {"timber"});
    // Recording is limited to the two events between which the button decides, so each
    // takeEvents() below shows which way it went.
    game.record({ShopOpenExtensionEvent::OPEN_SHOP_NEW_EXTENSIONS, SendTrainEvent::SEND_TO_DEPOT});
    open(train);

    // One slot fewer than the train needs is the nearest case that must fail. The shop event goes
    // out, and the screen stays open behind it.
    game.player()->duzevaPlayer()->setTrainSlotsCountDepot(train->slots() - 1);
    screen->btnSendToDepot->onTriggered().dispatch();
    EXPECT_THAT(game.takeEvents(), ElementsAre(ShopOpenExtensionEvent::OPEN_SHOP_NEW_EXTENSIONS));
    EXPECT_THAT(answers, IsEmpty());

    // Exactly as many slots as the train occupies is enough, so the comparison must accept
    // equality.
    game.player()->duzevaPlayer()->setTrainSlotsCountDepot(train->slots());
    screen->btnSendToDepot->onTriggered().dispatch();
    EXPECT_THAT(game.takeEvents(), ElementsAre(SendTrainEvent::SEND_TO_DEPOT));
    EXPECT_THAT(answers, ElementsAre(ActionResponder::ACTION_CLOSE));
}

TEST_F(DestinationsScreen, ACoolingDownDestinationWaitsWithSendingDisabledAndOpensOnTime) {
    addCoolingDownFair();
    start();
    open(assemble("tank", {"timber"}));

    // The same card is kept through the time step, which shows that an open card updates itself
    // without the screen being reopened.
    const auto fair = card("fair");
    EXPECT_EQ(screen->mainView()->currentState(), "default");
    EXPECT_EQ(fair->view()->currentState(), DestinationsRendererController::STATE_TIMED);
    EXPECT_THAT(fair->lblCountdown->text(), HasSubstr("Reopens in"));
    EXPECT_TRUE(fair->btnSend->visible());
    EXPECT_FALSE(fair->btnSend->enabled());

    // The cooldown has 30 seconds left, so 31 seconds carry the clock just past its end and into
    // the next active hour.
    step(31'000);
    // The state is the same while resting and while open; the countdown text and the enabled
    // button tell the two apart.
    EXPECT_EQ(fair->view()->currentState(), DestinationsRendererController::STATE_TIMED);
    EXPECT_THAT(fair->lblCountdown->text(), HasSubstr("Open for 1h"));
    EXPECT_TRUE(fair->btnSend->enabled());
}

// A video that was left before its reward may end, and the next become ready, between two of the card's seconds: the
// card's offer follows each change at once, so that a press never finds no video.
TEST_F(DestinationsScreen, ACoolingDownCardOffersItsVideoOnlyWhileOneIsReady) {
    addCoolingDownFair();
    start();
    const auto videos = make<TestVideoRewards>();
    // Mapped before the screen opens, so that the card is built with this service and already
    // offers a video in its first state.
    game.context->mapBorrowed<IVideoRewardService>(videos);
    open(assemble("tank", {"timber"}));

    const auto fair = card("fair");
    EXPECT_EQ(fair->view()->currentState(), DestinationsRendererController::STATE_TIMED_RESET_WITH_WATCH_AD);
    // No step() follows the change: the card has to react to the service's notice itself, not to
    // its next tick of the clock.
    videos->setAvailable(false);
    EXPECT_EQ(fair->view()->currentState(), DestinationsRendererController::STATE_TIMED);
    EXPECT_FALSE(fair->btnSend->enabled());
    videos->setAvailable(true);
    EXPECT_EQ(fair->view()->currentState(), DestinationsRendererController::STATE_TIMED_RESET_WITH_WATCH_AD);
}

TEST_F(DestinationsScreen, LockedCardsShowWhyAndOfferNoSending) {
    // Both reasons apply to this one, the lock and a minimum level of 9; the expected state shows
    // that the lock takes precedence.
    game.definitions.add(ObjectType::DESTINATION, {{"id", "shut"}, {"time", 30}, {"is_locked", 1}, {"min_level", 9}});
    game.definitions.add(ObjectType::DESTINATION, {{"id", "later"}, {"time", 40}, {"min_level", 9}});
    start();
    open(assemble("tank", {"timber"}));

    const auto shut = card("shut");
    EXPECT_EQ(shut->view()->currentState(), DestinationsRendererController::STATE_LOCKED);
    EXPECT_FALSE(shut->btnSend->visible());
    EXPECT_EQ(shut->scAttributes->numChildren(), 0);

    const auto later = card("later");
    EXPECT_EQ(later->view()->currentState(), DestinationsRendererController::STATE_LOCKED_LEVEL);
    EXPECT_FALSE(later->btnSend->visible());
    EXPECT_EQ(cast<ui::IHaveText>(later->btnLocked)->text(), "Opens at level 9");
    // A card locked by level still shows what the trip would yield, whereas the one locked
    // outright lists nothing.
    EXPECT_GT(later->scAttributes->numChildren(), 0);
}

// A late train carries five kinds of goods: with the experience that makes six yields, all of which must stand on the
// card between its name and its send button, however the card's grid lays them out.
TEST_F(DestinationsScreen, EveryYieldOfATrainOfManyGoodsStandsOnTheCardAboveItsSendButton) {
    // Power 5 lets the engine pull the five wagons assembled below.
    game.definitions.add(ObjectType::LOCOMOTIVE,
                         {{"id", "hauler"}, {"power", 5}, {"dispatch_tax", 5}, {"dispatch_xp", 2}, {"width2", 600}});
    // Three more wagons with materials of their own join timber and nails; a repeated material
    // would not add a separate yield.
    for (const char* material : {"7", "8", "9"}) {
        game.definitions.add(
            ObjectType::WAGON,
            {{"id", std::string("goods") + material}, {"material_id", material}, {"click_xp", 1}, {"width2", 200}});
    }
    start();
    open(assemble("hauler", {"timber", "nails", "goods7", "goods8", "goods9"}));

    const auto village = card("village");
    // card() returns null when it finds nothing, so the test stops here before using it.
    ASSERT_TRUE(village);
    const auto rows = village->scAttributes;
    ASSERT_EQ(rows->numChildren(), 6);
    // The container is also needed as a control, for its width and its position on the card.
    const auto area = as<ui::IBaseControl>(rows.get());
    ASSERT_TRUE(area);
    for (int i = 0; i < rows->numChildren(); ++i) {
        const auto row = rows->getChildAt(i);
        SCOPED_TRACE(i);
        EXPECT_GE(row->x(), 0);
        EXPECT_LE(row->x() + row->width(), area->width());
        // A row's y counts from the top of its container, so the container's own y is added before
        // comparing with the button. For example, a row at 40 with height 20 in a container at 100
        // ends at 160.
        EXPECT_LE(area->y() + row->y() + row->height(), village->btnSend->y());
    }
}

/// The sample world's steam trains, drawn from what the content tool built.
class SampleDestinations : public DestinationsScreen {
protected:
    // Renders one screenshot of the screen at the given size. The content is prepared in full
    // before open(): the train's parts and the destinations' pictures are served first, so that
    // the screen finds them when it asks.
    void show(bool phone, int width, int height, const std::string& name) {
        const host::OffscreenGraphics pixels(width, height);
        TestContent content{true};
        // Sets the factory for the wanted package, which keeps open() from loading the tablet's.
        load(phone, width, height);
        TestContent::useSampleWorld(game);
        game.addData(R"({"trains_player": {"level": 3}})");
        start();
        game.materials()->setPlayerMaterial(MaterialId::GOLD, 500);
        const auto train = assemble("1", {"3", "6", "3"});
        content.serveBuiltPart(train->getLocoDefinition());
        for (int i = 0; i < train->numWagons(); ++i) {
            content.serveBuiltPart(train->getWagonDefinition(i));
        }
        // Covers the whole database and not just the listed destinations, so the pictures do not
        // depend on which ones fit the train.
        for (const auto& destination : game.get<IDefinitionsDatabase>()->getAll<DestinationDefinition>()) {
            const std::string id = ResourcesIdsFactory::getDestinationThumbResourceId(destination->thumbnailId());
            content.serve(id, TestContent::built(id));
        }
        open(train);
        content.settle();
        // Rows and pictures that came in during the content's frames are drawn in the next ones.
        settle();
        std::cout << "screenshot: " << screenshot(name).string() << "\n";
        // The preview draws the whole train, as many wagons as the count beside it says.
        const auto drawing = as<Train2DModelRenderer>(screen->scTrainPreview->getChildAt(0).get());
        ASSERT_TRUE(drawing);
        EXPECT_EQ(drawing->numWagons(), train->numWagons());
        // Ended here and not left to the destructor, because the graphics and the content are
        // local to this function and are gone once it returns.
        endController(screen);
        content.settle();
    }
};

// A phone of 19.5 by 9 and a tablet of 16 by 10, each in its own package.
TEST_F(SampleDestinations, OnAPhone) {
    show(true, 1560, 720, "destinations-phone");
}

TEST_F(SampleDestinations, OnATablet) {
    show(false, 1280, 800, "destinations-tablet");
}

// A train that reaches its destination visits it: the layout comes as the content tool built it and is shown.
TEST_F(SampleDestinations, AVisitLoadsTheBuiltLayoutAndMakesItTheCurrentStation) {
    const host::OffscreenGraphics pixels(1280, 800);
    TestContent content;
    // Replaces the table of definitions before the game starts, as start() reads it.
    game.definitionsTable = TestContent::builtCore("definitions");
    start();
    game.context->mapBorrowed<IContentResourceService>(content.service);
    const std::string destinationId = "101";
    const std::string layout = ResourcesIdsFactory::getDestinationDataResourceId(destinationId);
    // Served before the visit is dispatched, so the layout is there when the visit requests it.
    content.serve(layout, TestContent::built(layout));
    // Drops what starting the game logged; the check for an empty log then speaks for the visit
    // alone.
    game.log.takeMessages();

    game.dispatch(make<DestinationEvent>(DestinationEvent::VISIT_DESTINATION, destinationId));
    content.settle();

    EXPECT_THAT(game.log.takeMessages(), IsEmpty());
    EXPECT_THAT(content.log.takeMessages(), IsEmpty());
    EXPECT_EQ(game.stations()->currentStationUid(), StationUid::ofDestination(destinationId));
    const auto station = game.stations()->getDestinationStation(destinationId);
    EXPECT_EQ(station->stationType(), StationType::DESTINATION);
    // One building or one decoration suffices: the check fails when both collections are empty,
    // which would mean a station without its layout.
    EXPECT_FALSE(station->getAllBuildings().empty() && station->getAllDecorations().empty());
}

TEST(DestinationCard, NamesWholeDaysAndWeeksAndGivesOtherTripsAsHours) {
    // One second short of a day is written as a time. One day, two days and seven days have names
    // of their own, while three days (72 hours) and eight days (192 hours) do not, so hours run on
    // past 24 and past 99.
    const std::pair<int, const char*> cases[] = {{86'399, "23:59:59"},  {86'400, "TMW05"},      {172'800, "TMW06"},
                                                 {259'200, "72:00:00"}, {601'200, "167:00:00"}, {604'800, "TMW07"},
                                                 {691'200, "192:00:00"}};
    TestDefinitions definitions;
    for (const auto& [seconds, expected] : cases) {
        // The time in seconds doubles as the id, so the second loop can look up each destination
        // by the number it tests.
        definitions.add(ObjectType::DESTINATION, {{"id", std::to_string(seconds)}, {"time", seconds}});
    }
    const auto database = definitions.build();
    for (const auto& [seconds, expected] : cases) {
        const auto destination = database->get<DestinationDefinition>(std::to_string(seconds));
        EXPECT_EQ(DestinationsRendererController::formatDestinationTime(*destination), expected) << seconds;
    }
    EXPECT_EQ(DestinationsRendererController::translateEffectivityToViewState(0), "default");
    EXPECT_EQ(DestinationsRendererController::translateEffectivityToViewState(3), "THREE");
    // A value of 5 falls back to the default state just as 0 does, so a number without a state of
    // its own still gives a valid one.
    EXPECT_EQ(DestinationsRendererController::translateEffectivityToViewState(5), "default");
}

} // namespace
} // namespace duzeva::game
