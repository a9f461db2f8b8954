/*
 * Picks the trains of the player's package offer and cross promotion and judges whether they may
 * still run. No offer is stored here: packageOffer and crossPromoOffer ask the player model on
 * each call, so an answer holds only for the offers of that moment. getTrainsByPriority passes
 * both trains through isTrainValid, which first finds the offer that a train belongs to and then
 * checks that offer against the server time.
 */
#include "game/services/train/PromoTrainsService.h"

#include "game/core/connection/ITimeService.h"
#include "game/model/player/CrossPromoOffer.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/PackagesOffer.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "game/model/train/TrainModel.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

void PromoTrainsService::describe(ClassBuilder<PromoTrainsService>& c) {
    c.inject(&PromoTrainsService::playerModel).inject(&PromoTrainsService::timeService);
}

// The order of the two blocks is the priority: the package offer's train goes in before the cross
// promotion's.
TrainList PromoTrainsService::getTrainsByPriority() const {
    TrainList trains;
    if (const auto offer = packageOffer(); offer && isTrainValid(offer->promoTrain)) {
        trains.push_back(offer->promoTrain);
    }
    if (const auto offer = crossPromoOffer(); offer && isTrainValid(offer->promoTrain)) {
        trains.push_back(offer->promoTrain);
    }
    return trains;
}

bool PromoTrainsService::isTrainValid(const TrainModel* train) const {
    const double now = timeService->currentServerTime();
    // A train that both offers name is judged by the package offer alone, so a bought package
    // makes it invalid even while the cross promotion runs.
    if (isOfferTrain(train)) {
        return packageOffer()->isValid(now) && !packageOffer()->isBought;
    }
    return isCrossPromoTrain(train) && crossPromoOffer()->isValid(now);
}

bool PromoTrainsService::isCrossPromoTrain(const TrainModel* train) const {
    const auto offer = crossPromoOffer();
    return offer && offer->hasTrain() && offer->promoTrain == train;
}

bool PromoTrainsService::isOfferTrain(const TrainModel* train) const {
    const auto offer = packageOffer();
    return offer && offer->hasTrain() && offer->promoTrain == train;
}

std::string PromoTrainsService::getTrainPromoOfferType(const TrainModel* train) const {
    if (isOfferTrain(train)) {
        return PromoOfferType::PACKAGE_OFFER;
    }
    return isCrossPromoTrain(train) ? PromoOfferType::CROSS_PROMO_OFFER : PromoOfferType::INVALID_OFFER;
}

Ref<PackagesOffer> PromoTrainsService::packageOffer() const {
    return as<PackagesOffer>(playerModel->getPromoOfferByType(PromoOfferType::PACKAGE_OFFER));
}

Ref<CrossPromoOffer> PromoTrainsService::crossPromoOffer() const {
    return as<CrossPromoOffer>(playerModel->getPromoOfferByType(PromoOfferType::CROSS_PROMO_OFFER));
}

} // namespace duzeva::game
