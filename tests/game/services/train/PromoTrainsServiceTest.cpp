/*
 * Checks that promo trains follow the offers they came with, by starting a game with a package
 * offer and a cross promotion and then ending them one at a time. The trains are written into the
 * initial data before start(), since the game builds its player from it.
 */
#include "game/model/player/CrossPromoOffer.h"
#include "game/model/player/PackagesOffer.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "game/model/train/IPromoTrainsService.h"
#include "support/game/model/TrainsGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

TEST(PromoTrains, EachOfferHasItsTrainUntilItIsBoughtOrOver) {
    TrainsGame game;
    game.addData(R"({
        "offer": {"end_time": 1700000200, "packages": []},
        "cross_promo": {"player_group": "test", "cross_promo_def": {"valid_to": 1700000100, "placement": {}}}})");
    game.initialData["offer"].set("promo_train", TrainsGame::trainData(TrainType::PROMO));
    game.initialData["cross_promo"]["cross_promo_def"]["placement"].set("data",
                                                                        TrainsGame::trainData(TrainType::PROMO));
    game.start();

    const auto service = game.get<IPromoTrainsService>();
    const auto packageTrain = game.player()->packagesOffer()->promoTrain;
    const auto crossPromoTrain = game.player()->crossPromoOffer()->promoTrain;
    EXPECT_THAT(game.trains()->getTrainsByType(TrainType::PROMO), ElementsAre(packageTrain, crossPromoTrain));
    EXPECT_EQ(service->getTrainPromoOfferType(crossPromoTrain), PromoOfferType::CROSS_PROMO_OFFER);
    // Being of type PROMO is not enough: this train belongs to no offer.
    EXPECT_FALSE(service->isTrainValid(game.addTrain(TrainType::PROMO)));

    game.player()->packagesOffer()->setIsBought(true);
    EXPECT_THAT(service->getTrainsByPriority(), ElementsAre(crossPromoTrain));
    // The cross promotion ends 100 s after the start and is over at that very second. The package
    // would run to 200 s, so its train is missing because of the purchase.
    game.setServerTime(TestGame::START_TIME + 100'000);
    EXPECT_THAT(service->getTrainsByPriority(), IsEmpty());
}

} // namespace
} // namespace duzeva::game
