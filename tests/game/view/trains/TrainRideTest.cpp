/*
 * Tests the display shown while the player rides along with a local train, first its static text
 * helpers and then a live screen over the game's package. The fixture splits the set-up in two:
 * start() runs the game, sends a train and begins the ride, and open() loads the layout and puts
 * the screen on the stage. Tests change the player or the materials between the two calls, so that
 * the screen is built over the final values. Button presses are checked through the events that
 * the game records, and layout tests measure the controls or take screenshots.
 */
#include "../GameUITest.h"
#include "game/core/MaterialId.h"
#include "game/core/StaticContext.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/player/DuzevaPlayerVO.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/PlayerModelEvent.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/train/ITrainRideModel.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainType.h"
#include "game/view/trains/ride/TrainRideUIController.h"
#include "game/view/widgets/NotificationButton.h"
#include "support/game/model/TrainsGame.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/Button.h"
#include "ui/util/UIUtils.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

#include <gmock/gmock.h>

#include <iostream>

namespace duzeva::game {
namespace {

using testing::ElementsAre;

TEST(TrainRideTexts, CountsDownInWholeSecondsRoundedUpAndCapsTheWhistles) {
    // Times are in milliseconds and the second argument is the present. 3,661,200 is 1 h 1 min 1.2
    // s, and the started second counts whole, which gives 01:01:02. An arrival 5 s in the past is
    // held at zero instead of turning negative.
    const std::pair<double, const char*> times[] = {{-5000, "00:00:00"}, {0, "00:00:00"}, {3'661'200, "01:01:02"}};
    for (const auto& [left, expected] : times) {
        EXPECT_EQ(TrainRideUIController::timeLeft(1'000'000 + left, 1'000'000), expected) << left;
    }
    // 999 is the last count written exactly and 1000 the first that is capped.
    EXPECT_EQ(TrainRideUIController::whistlesText(999), "999");
    EXPECT_EQ(TrainRideUIController::whistlesText(1000), "999+");
}

/// The heads-up display of a ride on a local train that is on its way, over the game's package.
class TrainRide : public GameUITest {
protected:
    TrainRide() {
        // Set before the game starts. The 200 comes back as the maximum of the experience bar and
        // as the second number of its caption.
        game.definitions.setting(GameSettingId::XP_FOR_WHISTLE, 200);
        game.definitions.setting(GameSettingId::WHISTLE_MAX, 5000);
    }

    // The body of a destructor runs before the members are destroyed, so the screen ends while the
    // game and its context still exist.
    ~TrainRide() override { endController(screen); }

    // Has to run before open(), which builds the screen over the ride that is begun here.
    void start() {
        game.start();
        // These are the events that the three buttons raise; takeEvents returns them in the order
        // in which they came.
        game.record({TrainRideUIEvent::REQUESTED_CLOSE_TRAIN_RIDE, TrainEvent::SPEED_UP_TRAIN,
                     PaymentEvent::REQUESTED_OPEN_GEMS_OFFER});
        StaticContext::setLocalization(texts);
        train = game.assemble(TrainType::LOCAL);
        // The train is sent before the ride begins, so that it has an arrival for the display to
        // count down to.
        game.send(train);
        game.get<ITrainRideModel>()->startTrainRide(train->uid());
    }

    // The order matters: loading makes the factory, the context then offers it, and the controller
    // is created from that context before it is initialised and sized.
    void open(bool phone = false, int width = 1280, int height = 720) {
        load(phone, width, height);
        game.context->mapBorrowed<ui::UIFactory>(factory);
        screen = createController<TrainRideUIController>(*game.context);
        screen->init();
        // The size is given in the layout's units rather than in the window's pixels.
        screen->updateSize(ui::UIUtils::getUIWidth(framework), ui::UIUtils::getUIHeight(framework), 100'000, false);
        framework->addChildAt(screen->view(), 0);
        settle();
    }

    TrainsGame game;
    Ref<TrainModel> train;
    Ref<TrainRideUIController> screen;
};

TEST_F(TrainRide, ShowsTheRideAndEndsItOnlyByTheHomeButton) {
    start();
    // 50 of the 200 set in the constructor gives the bar's value, its maximum and the caption.
    // 1000 whistles is the first count that the label shows as 999+.
    game.player()->duzevaPlayer()->setTrainRideExperience(50);
    game.player()->incrementWhistles(1000);
    open();
    EXPECT_EQ(screen->lblWhistleCount->text(), "999+");
    EXPECT_EQ(screen->pbarXpNeeded->max(), 200);
    EXPECT_EQ(screen->pbarXpNeeded->value(), 50);
    EXPECT_EQ(screen->lblXpNeeded->text(), "50 of 200 towards the next whistle");
    EXPECT_TRUE(screen->btnSpeedUp->visible());
    // The expected text comes from the same helper and the game's own clock, so the check holds at
    // whatever time the clock stands.
    EXPECT_EQ(screen->btnSpeedUp->text(), TrainRideUIController::timeLeft(train->arrival(), game.serverTime()));
    // The countdown says that it runs to the train's return, not to its destination as the trains list's does.
    EXPECT_TRUE(screen->lblArrival->visible());
    EXPECT_EQ(cast<ui::IHaveText>(screen->lblArrival)->text(), "Back at the station in");
    // Fails only for a screen that is cancelable and also of a kind other than TrainRide.
    EXPECT_FALSE(screen->cancelable() && screen->kind() != ControllerKind::TrainRide);

    // The presses must come back as events in the order in which they were made, with the request
    // to close coming from the home button alone.
    screen->btnSpeedUp->onTriggered().dispatch();
    screen->btnGems->onTriggered().dispatch();
    screen->btnHome->onTriggered().dispatch();
    EXPECT_THAT(game.takeEvents(), ElementsAre(TrainEvent::SPEED_UP_TRAIN, PaymentEvent::REQUESTED_OPEN_GEMS_OFFER,
                                               TrainRideUIEvent::REQUESTED_CLOSE_TRAIN_RIDE));

    // Once the ride is over, the speed-up goes at the next frame and stays away.
    game.get<ITrainRideModel>()->stopTrainRide();
    settle(2);
    EXPECT_FALSE(screen->btnSpeedUp->visible());
    EXPECT_FALSE(screen->lblArrival->visible());
    // The signal can still be dispatched by hand although the button is hidden; with the ride
    // over, no event may follow. The earlier takeEvents emptied the record, so old presses do not
    // show here.
    screen->btnSpeedUp->onTriggered().dispatch();
    EXPECT_THAT(game.takeEvents(), testing::IsEmpty());
}

/// The ride's counters at the largest amount that the sample content lets a material reach, at the window's size on
/// each layout.
class TrainRideCounters : public TrainRide {
protected:
    void expectTheCapToFitBesideEachCountersIcon(bool phone) {
        constexpr double CLEARANCE = 8;
        start();
        game.stations()->changeCurrentStation(TestGame::MAIN_STATION);
        game.materials()->setPlayerMaterial(MaterialId::GOLD, MATERIAL_CAP);
        game.materials()->setPlayerMaterial(MaterialId::GEM, MATERIAL_CAP);
        // Both windows are 16 by 9, and the phone's is 0.9 of the tablet's in each direction: 1152
        // / 1280 = 648 / 720 = 0.9.
        open(phone, phone ? 1152 : 1280, phone ? 648 : 720);
        settle();
        const auto view = screen->mainView();
        const auto gold = view->component<ui::Button>("btnGold");
        const auto gems = view->component<NotificationButton>("btnGems");
        // Stops the helper before the table below dereferences either button.
        ASSERT_TRUE(gold && gems);
        // The gold icon stands in the main view beside its button, while the gem counter keeps its
        // label, icon and inner button inside the composite control, so these are looked up there.
        const Counter counters[] = {
            {"gold", gold->labelControl(), view->component<ui::IBaseControl>("imgGold"), gold},
            {"gems", gems->component<ui::IHaveText>("lblNotificationButton"),
             gems->component<ui::IBaseControl>("imgNotification"),
             gems->component<ui::IBaseControl>("btnNotification")},
        };
        expectTheCapToFitBesideTheIcons(counters, CLEARANCE);
    }
};

TEST_F(TrainRideCounters, TheLargestAmountOfEachCounterFitsBesideItsIconOnATablet) {
    expectTheCapToFitBesideEachCountersIcon(false);
}

TEST_F(TrainRideCounters, TheLargestAmountOfEachCounterFitsBesideItsIconOnAPhone) {
    expectTheCapToFitBesideEachCountersIcon(true);
}

/// The sample's look, on a phone of 19.5 by 9 and a tablet of 16 by 10.
class SampleTrainRide : public TrainRide {
protected:
    void show(bool phone, int width, int height, const std::string& name) {
        // Made first, so that the textures that open() loads are made on this renderer, and in the
        // window's own size.
        const host::OffscreenGraphics pixels(width, height);
        start();
        game.player()->duzevaPlayer()->setTrainRideExperience(120);
        game.player()->incrementWhistles(7);
        game.stations()->changeCurrentStation(TestGame::MAIN_STATION);
        game.materials()->setPlayerMaterial(MaterialId::GOLD, 1250);
        game.materials()->setPlayerMaterial(MaterialId::GEM, 40);
        open(phone, width, height);
        settle();
        // The look itself is not asserted; the path is printed so that a person can open the
        // picture.
        std::cout << "screenshot: " << screenshot(name).string() << "\n";
    }
};

TEST_F(TrainRide, TheExperienceNeededIsWrittenInPlainDigits) {
    start();
    // 12345 is far above the 200 needed and has five digits, so the caption is shown neither to
    // clamp nor to cap nor to group the number.
    game.player()->duzevaPlayer()->setTrainRideExperience(12345);
    open();
    EXPECT_EQ(screen->lblXpNeeded->text(), "12345 of 200 towards the next whistle");
}

TEST_F(SampleTrainRide, OnAPhone) {
    show(true, 1560, 720, "train-ride-phone");
}

TEST_F(SampleTrainRide, OnATablet) {
    show(false, 1280, 800, "train-ride-tablet");
}

} // namespace
} // namespace duzeva::game
