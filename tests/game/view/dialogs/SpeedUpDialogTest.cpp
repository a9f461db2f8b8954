/*
 * Sends trains of the sample world on their way, moves the server's clock and checks what the
 * speed-up dialog asks and charges. The dialog is opened by dispatching the train event, so the
 * command behind it runs as well. Payment goes either straight through or by way of a gem
 * question, depending on a setting that the tests set before opening. The results are read from
 * the train's state and the player's gems, not just from the labels. The last test skips the
 * dialog and calls the function that picks its state from the train type and video availability.
 */
#include "game/view/dialogs/speedup/SpeedUpDialog.h"
#include "GameDialogsFixture.h"
#include "game/core/MaterialId.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/gui/DialogId.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/settings/GameSettingsService.h"
#include "game/model/shop/ShopViewData.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainDescriptor.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainState.h"
#include "game/model/train/TrainType.h"
#include "game/model/train/TrainViewData.h"
#include "game/model/video/VideoRewardAvailability.h"
#include "game/view/dialogs/buy/BuyForGemsConfirmDialog.h"
#include "game/view/station/train/ZentileTrain.h"
#include "game/view/train/Train2DModelRenderer.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/Button.h"

#include <iostream>

namespace duzeva::game {
namespace {

// The server's clock and a train's arrival are both in milliseconds, so minutes are turned into
// them before the two are combined.
constexpr double MINUTE_MS = 60'000;

/// The speed-up dialog as the speed-up command opens it, over a train of the sample world on an hour's trip.
class SpeedUp : public GameDialogs {
protected:
    // Serves the pictures of all parts first, then assembles a local train and sends it off. The
    // model it returns is the one the game goes on using, so the tests can follow the trip through
    // its state.
    Ref<TrainModel> sendTrain(const char* loco, std::vector<const char*> wagonIds, const char* destination = "106") {
        std::vector<Ref<WagonDefinition>> wagons;
        for (const char* id : wagonIds) {
            wagons.push_back(game.definition<WagonDefinition>(id));
            content->serveBuiltPart(wagons.back());
        }
        content->serveBuiltPart(game.definition<LocomotiveDefinition>(loco));
        const auto trains = game.get<ITrainsModel>();
        const auto descriptor =
            TrainDescriptor::initByLocoAndWagons(game.definition<LocomotiveDefinition>(loco), wagons);
        const auto train = trains->getTrain(trains->assembleNewTrain(TrainType::LOCAL, descriptor));
        trains->sendLocalTrainToDestination(train->uid(), game.definition<DestinationDefinition>(destination), 0, 0);
        return train;
    }

    /// Moves the server's clock to this many minutes before the train arrives.
    void minutesLeft(const TrainModel* train, double minutes) {
        // The trip itself stays as it is; just the clock moves. A negative number puts the clock
        // past the arrival: -1 gives arrival + 60 000 ms.
        game.setServerTime(train->arrival() - minutes * MINUTE_MS);
    }

    void openSpeedUp(const TrainModel* train) {
        game.dispatch(make<TrainEvent>(TrainEvent::SPEED_UP_TRAIN, train->uid()));
        settle(2);
    }

    std::string costText() const { return control<ui::IHaveText>("lblConfirm")->text(); }
};

TEST_F(SpeedUp, TheCostFollowsTheClockAndYesChargesTheCostOfThatMoment) {
    start();
    // With this setting on, confirming in the dialog asks once more before any gems are spent.
    game.get<GameSettingsService>()->setGemConfirmationOn(true);
    game.materials()->setPlayerMaterial(MaterialId::GEM, 10);
    const auto train = sendTrain("1", {"1", "3"});
    minutesLeft(train, 60);
    openSpeedUp(train);
    ASSERT_TRUE(as<SpeedUpDialog>(topDialog()));
    // An hour left: 0.05 a minute and 2 more, rounded up.
    EXPECT_EQ(costText(), "Arrive now for 5");
    content->settle();
    std::cout << "screenshot: " << screenshot("speed-up-tablet").string() << "\n";

    minutesLeft(train, 12);
    // The dialog is still open and gets a second to notice the new time. Its text must go from 5
    // to 3 without a reopening.
    run(1000);
    EXPECT_EQ(costText(), "Arrive now for 3");

    press("btnConfirm");
    ASSERT_TRUE(as<BuyForGemsConfirmDialog>(topDialog()));
    EXPECT_EQ(control<ui::IHaveText>("lblAmount")->text(), "3");
    EXPECT_EQ(control<ui::IHaveText>("lblInfoTextQuestion")->text(), "Do you want to spend your Gems?");
    std::cout << "screenshot: " << screenshot("gem-confirmation-tablet").string() << "\n";
    press("btnCancel");
    ASSERT_TRUE(as<SpeedUpDialog>(topDialog())) << "No leaves the speed-up open";
    // Answering no must change nothing: the train is still under way and all 10 gems are there.
    EXPECT_EQ(train->state(), TrainState::LOCAL_TO_DESTINATION);
    EXPECT_EQ(game.amount(MaterialId::GEM), 10);

    press("btnConfirm");
    // While the question is open, time passes: the train is charged what the five minutes left cost.
    minutesLeft(train, 5);
    // Both dialogs call their button btnConfirm. The press before went to the speed-up dialog and
    // brought up the question; this one answers the question, which now lies on top.
    press("btnConfirm");
    settle(2);
    EXPECT_FALSE(topDialog());
    // The charge is 10 - 8 = 2, the cost at five minutes, and not the 3 that applied when the
    // question was opened.
    EXPECT_EQ(game.amount(MaterialId::GEM), 8);
    EXPECT_EQ(train->state(), TrainState::LOCAL_AT_STATION);
}

TEST_F(SpeedUp, OpenedForAnotherTrainItShowsOnlyThatTrain) {
    start(true, 1560, 720);
    game.get<GameSettingsService>()->setGemConfirmationOn(false);
    game.materials()->setPlayerMaterial(MaterialId::GEM, 10);
    const auto first = sendTrain("1", {"1", "3"});
    const auto second = sendTrain("3", {"4"}, "102");
    // There is one clock for all trains, so this moves the first train's remaining time as well.
    // Just the second train's cost is known from here on.
    minutesLeft(second, 5);
    openSpeedUp(first);
    content->settle();
    std::cout << "screenshot: " << screenshot("speed-up-phone").string() << "\n";
    const auto dialog = topDialog();
    press("btnClose");
    settle(2);
    EXPECT_FALSE(topDialog());

    openSpeedUp(second);
    ASSERT_EQ(topDialog(), dialog) << "The dialog is kept for its next opening";
    // The group's first child must be the drawing of the second train, with locomotive 3 and one
    // wagon. A drawing left from the first opening would give locomotive 1 and two wagons.
    const auto drawing = cast<Train2DModelRenderer>(control<ui::Group>("grpTrain")->getChildAt(0));
    EXPECT_EQ(drawing->getLocoDefinition()->id(), "3");
    EXPECT_EQ(drawing->train()->numWagons(), 1);
    // Five minutes left: 0.2 a minute and a half more.
    EXPECT_EQ(costText(), "Arrive now for 2");
    EXPECT_FALSE(control<ui::Button>("btnSpeedUp")->visible()) << "No video for a local train";
    // Without the question, confirming pays at once.
    press("btnConfirm");
    settle(2);
    // 5 * 0.2 + 0.5 = 1.5 is rounded up to 2, so 8 of the 10 gems remain.
    EXPECT_EQ(game.amount(MaterialId::GEM), 8);
    EXPECT_EQ(second->state(), TrainState::LOCAL_AT_STATION);
    // The first train is still travelling, which shows that the payment went to the train named in
    // the latest event and not to the one the dialog was first opened for.
    EXPECT_EQ(first->state(), TrainState::LOCAL_TO_DESTINATION);
}

TEST_F(SpeedUp, ATrainPastItsArrivalCannotBeConfirmed) {
    start();
    game.get<GameSettingsService>()->setGemConfirmationOn(false);
    game.materials()->setPlayerMaterial(MaterialId::GEM, 10);
    const auto train = sendTrain("1", {"1"});
    // Opening with time left makes the button start out enabled, so the check below sees it change
    // while the dialog is open.
    minutesLeft(train, 12);
    openSpeedUp(train);
    ASSERT_TRUE(as<SpeedUpDialog>(topDialog()));
    EXPECT_TRUE(control<ui::IHaveInteraction>("btnConfirm")->enabled());

    // No row of the cost table covers a trip that is already over.
    minutesLeft(train, -1);
    run(1000);
    EXPECT_FALSE(control<ui::IHaveInteraction>("btnConfirm")->enabled());
    EXPECT_EQ(costText(), "The train is arriving");
    content->settle();
    std::cout << "screenshot: " << screenshot("speed-up-arrived-tablet").string() << "\n";
    // Pressed although it is disabled: the dialog must stay open and the gems untouched even if
    // the press gets through.
    press("btnConfirm");
    settle(2);
    EXPECT_TRUE(as<SpeedUpDialog>(topDialog())) << "A cost of -1 answers nothing";
    EXPECT_EQ(game.amount(MaterialId::GEM), 10);
}

TEST_F(SpeedUp, OnlyAnInternationalTrainWithVideosSupportedOffersOne) {
    start();
    // The trains are created directly and not sent anywhere, since the function under test is
    // given everything it needs: the train and the video flags.
    const auto descriptor = TrainDescriptor::initByLocoAndWagons(game.definition<LocomotiveDefinition>("1"), {});
    const auto local = TrainModel::createTrain("1", TrainType::LOCAL, descriptor);
    const auto international = TrainModel::createTrain("2", TrainType::IT, descriptor);
    // Starts from an availability with no flag set and raises just the listed ones, so each case
    // names all that is true in it.
    const auto with = [](std::initializer_list<int> flags) {
        VideoRewardAvailability availability;
        for (const int flag : flags) {
            availability.setIf(flag, true);
        }
        return availability;
    };
    using A = VideoRewardAvailability;
    const auto all = with({A::SERVICE_SUPPORTED, A::PLACEMENT_SUPPORTED, A::SERVICE_AVAILABLE, A::PLACEMENT_AVAILABLE});
    // Supported, but with no video left at this placement. For an international train that still
    // gives the state with the button, though disabled, whereas an availability with no flags
    // falls back to the state without it.
    const auto usedUp = with({A::SERVICE_SUPPORTED, A::PLACEMENT_SUPPORTED, A::SERVICE_AVAILABLE});
    EXPECT_EQ(SpeedUpDialog::calculateDialogState(*local, all), SpeedUpDialog::STATE_DEFAULT);
    EXPECT_EQ(SpeedUpDialog::calculateDialogState(*international, {}), SpeedUpDialog::STATE_DEFAULT);
    EXPECT_EQ(SpeedUpDialog::calculateDialogState(*international, all),
              SpeedUpDialog::STATE_DEFAULT_WITH_WATCH_AD_ENABLED);
    EXPECT_EQ(SpeedUpDialog::calculateDialogState(*international, usedUp),
              SpeedUpDialog::STATE_DEFAULT_WITH_WATCH_AD_DISABLED);
}

} // namespace
} // namespace duzeva::game
