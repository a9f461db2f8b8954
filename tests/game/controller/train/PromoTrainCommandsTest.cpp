/*
 * Brings a package offer's train to the station and checks what closing the offer and tapping the
 * train do to it. The fixture puts the offer and its train into the initial data, starts the game,
 * then starts the timer and waits until the train has come. After that the tests act through
 * events only.
 */
#include "game/model/player/PackagesOffer.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "game/model/station/StationEvents.h"
#include "game/model/train/IPromoTrainTimerService.h"
#include "game/services/train/PromoTrainTimerService.h"
#include "support/game/model/StationGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

/// A package offer whose train has come to the station.
class PromoTrainActions : public Test {
protected:
    PromoTrainActions() {
        game.addData(R"({"offer": {"end_time": 1700000200, "packages": []}})");
        // The offer has to be added first, because the train is set inside it, and both have to be
        // there before the game starts.
        game.initialData["offer"].set("promo_train", TrainsGame::trainData(TrainType::PROMO));
        game.start();
        // The train is created from the initial data, so it can be read only after the start.
        train = game.player()->packagesOffer()->promoTrain;
        game.get<IPromoTrainTimerService>()->startPromoTrainTimer();
        // Goes a little past the timer's delay, so that it has run out and the train has come.
        game.advance(PromoTrainTimerService::DELAY + 100);
    }

    void closeOffer() {
        game.dispatch(make<PromoOfferEvent>(PromoOfferEvent::PROMO_OFFER_CLOSED, PromoOfferType::PACKAGE_OFFER));
    }

    StationGame game;
    Ref<TrainModel> train;
};

TEST_F(PromoTrainActions, TheFirstCloseOfTheOfferLeavesItsTrainAndTheNextSendsItAway) {
    ASSERT_EQ(train->state(), TrainState::PROMO_ON_THE_ROAD);
    // The first close is only noted, and the train stays. It takes the second close to send the
    // train back to PROMO_IDLE.
    closeOffer();
    EXPECT_EQ(train->state(), TrainState::PROMO_ON_THE_ROAD);
    closeOffer();
    EXPECT_EQ(train->state(), TrainState::PROMO_IDLE);
}

TEST_F(PromoTrainActions, ATapOpensTheOfferWhileItCanBeBoughtAndSendsTheTrainAwayAfterwards) {
    std::vector<std::string> opened;
    // Records the request to open the offer, so the test can count how often a tap leads to it.
    game.context->dispatcher()->addEventListener(
        ShowPackageOfferEvent::OPEN_PACKAGE_OFFER,
        unowned([&](core::DispatcherEvent* event) { opened.push_back(event->type); }));
    game.dispatch(make<StationTrainEvent>(StationTrainEvent::TRAIN_CLICKED, train->uid()));
    EXPECT_THAT(opened, SizeIs(1));

    game.player()->packagesOffer()->setIsBought(true);
    game.dispatch(make<StationTrainEvent>(StationTrainEvent::TRAIN_CLICKED, train->uid()));
    // Still 1: after the purchase a tap no longer opens the offer, but takes the train off the
    // trains model.
    EXPECT_THAT(opened, SizeIs(1));
    EXPECT_FALSE(game.trains()->getTrain(train->uid()));
}

} // namespace
} // namespace duzeva::game
