/*
 * Checks when the trains of two offers come to the station and when they are taken away again. The
 * fixture starts a game with both trains and a running timer; tests then change an offer, the
 * rails or the clock and advance the game to the next check. Arrivals and removals happen at these
 * checks, so a change shows only once time has passed.
 */
#include "game/model/player/CrossPromoOffer.h"
#include "game/model/player/PackagesOffer.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "game/model/tracking/CrossPromoTrackingAction.h"
#include "game/model/train/IPromoTrainsService.h"
#include "game/services/train/PromoTrainTimerService.h"
#include "support/game/model/StationGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

/// A player with two offers, each with its train: a package for 200 s, and a cross promotion for 100 s.
class PromoTrains : public Test {
protected:
    PromoTrains() {
        // The two offers get different delays, 60 s for the package and 30 s for the cross
        // promotion, so that a test can tell which one was applied.
        game.addDefinitions(R"({"game_configuration": [
            {"id": 1, "module": "train", "name": "offer_train_arrival_delay_sec", "values": {"value": 60}},
            {"id": 2, "module": "train", "name": "cross_promo_train_arrival_delay_sec", "values": {"value": 30}}]})");
        game.addData(R"({
            "offer": {"end_time": 1700000200, "packages": []},
            "cross_promo": {"player_group": "test", "cross_promo_def": {"valid_to": 1700000100, "placement": {}}}})");
        game.initialData["offer"].set("promo_train", TrainsGame::trainData(TrainType::PROMO));
        game.initialData["cross_promo"]["cross_promo_def"]["placement"].set("data",
                                                                            TrainsGame::trainData(TrainType::PROMO));
        game.start();
        timer = game.get<IPromoTrainTimerService>();
        packageTrain = game.player()->packagesOffer()->promoTrain;
        crossPromoTrain = game.player()->crossPromoOffer()->promoTrain;
        // Each test begins with the timer running, so a call to startPromoTrainTimer() in a test
        // is a repeated start unless the timer was stopped first.
        timer->startPromoTrainTimer();
    }

    // The extra 100 ms carry the game past the check itself.
    void awaitCheck() { game.advance(PromoTrainTimerService::DELAY + 100); }
    static bool hasCome(const TrainModel* train) { return PromoTrainTimerService::isPromoTrainAtStation(train); }

    StationGame game;
    Ref<IPromoTrainTimerService> timer;
    Ref<TrainModel> packageTrain;
    Ref<TrainModel> crossPromoTrain;
};

TEST_F(PromoTrains, EachOfferHasItsTrainUntilItIsBoughtOrOver) {
    const auto service = game.get<IPromoTrainsService>();
    EXPECT_THAT(game.trains()->getTrainsByType(TrainType::PROMO), ElementsAre(packageTrain, crossPromoTrain));
    EXPECT_EQ(service->getTrainPromoOfferType(crossPromoTrain), PromoOfferType::CROSS_PROMO_OFFER);
    EXPECT_FALSE(service->isTrainValid(game.addTrain(TrainType::PROMO)));

    game.player()->packagesOffer()->setIsBought(true);
    EXPECT_THAT(service->getTrainsByPriority(), ElementsAre(crossPromoTrain));
    game.setServerTime(TestGame::START_TIME + 100'000);
    EXPECT_THAT(service->getTrainsByPriority(), IsEmpty());
}

TEST_F(PromoTrains, OneTrainComesAtACheckHoweverOftenTheTimerWasStarted) {
    timer->startPromoTrainTimer();
    // Leaves only the events of the coming check, where a timer running twice would show as a
    // second PRESENTED.
    game.tracking()->events.clear();
    awaitCheck();
    EXPECT_TRUE(hasCome(packageTrain));
    // Both trains could come, but a check brings one, and the package goes first.
    EXPECT_FALSE(hasCome(crossPromoTrain));
    EXPECT_THAT(game.tracking()->events, ElementsAre(Key(CrossPromoTrackingAction::PRESENTED)));
}

TEST_F(PromoTrains, NoTrainComesWhileTheTimerIsStoppedOrAnyRailIsTaken) {
    game.mainStation()->incrementRailCount(1);
    timer->resetAndStopPromoTrainTimer();
    awaitCheck();
    EXPECT_FALSE(hasCome(packageTrain));

    const auto local = game.assemble(TrainType::LOCAL);
    game.stations()->updateRails(TestGame::MAIN_STATION);
    // One rail is still free, so the train stays away because another is taken, not for want of
    // room.
    ASSERT_EQ(game.mainRails()->freeRailsCount(), 1);
    timer->startPromoTrainTimer();
    awaitCheck();
    EXPECT_FALSE(hasCome(packageTrain));

    // With the rail cleared, the next check brings the train without a new start of the timer.
    game.mainRails()->removeTrain(local, true);
    awaitCheck();
    EXPECT_TRUE(hasCome(packageTrain));
}

TEST_F(PromoTrains, EachOfferStaysAwayForItsOwnDelay) {
    timer->delayNextArrival(PromoOfferType::PACKAGE_OFFER);
    timer->delayNextArrival(PromoOfferType::CROSS_PROMO_OFFER);
    // 29 s is short of both delays. After 36 s the 30 s one has run out, with time left for a
    // check to follow, while the package still waits for its 60 s.
    game.advance(29'000);
    EXPECT_FALSE(hasCome(crossPromoTrain));
    game.advance(7000);
    EXPECT_TRUE(hasCome(crossPromoTrain));
    EXPECT_FALSE(hasCome(packageTrain));
}

TEST_F(PromoTrains, TheTrainOfABoughtOrEndedOfferIsTakenAway) {
    // A single check removes the package's train and brings the other in its place.
    game.player()->packagesOffer()->setIsBought(true);
    awaitCheck();
    EXPECT_THAT(game.trains()->getTrainsByType(TrainType::PROMO), ElementsAre(crossPromoTrain));
    EXPECT_TRUE(hasCome(crossPromoTrain));

    game.setServerTime(TestGame::START_TIME + 100'000);
    awaitCheck();
    EXPECT_THAT(game.trains()->getTrainsByType(TrainType::PROMO), IsEmpty());
    // The fixture's reference keeps the model alive after its removal, so it can still be asked
    // whether it is at the station.
    EXPECT_FALSE(hasCome(crossPromoTrain));
}

} // namespace
} // namespace duzeva::game
