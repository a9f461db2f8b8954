/*
 * Polls the promo trains on a repeating timer and sends them to the player's main station. A tick
 * walks the trains, removes those that are no longer valid, and stops at the first that is not
 * already on its way or there, finds the station empty and has waited out its delay.
 * delayNextArrival stores that delay as a deadline per offer type, so trains of one type share it.
 * Nothing is polled until startPromoTrainTimer is called.
 */
#include "game/services/train/PromoTrainTimerService.h"

#include "core/time/TimeUtils.h"
#include "game/core/ModuleName.h"
#include "game/core/connection/ITimeService.h"
#include "game/model/player/CrossPromoOffer.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "game/model/settings/IGameConfigurationService.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationRailsModel.h"
#include "game/model/station/StationVO.h"
#include "game/model/tracking/CrossPromoTrackingAction.h"
#include "game/model/tracking/ITrackingService.h"
#include "game/model/train/IPromoTrainsService.h"
#include "game/model/train/ITrainsModel.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

void PromoTrainTimerService::describe(ClassBuilder<PromoTrainTimerService>& c) {
    c.inject(&PromoTrainTimerService::stationModel)
        .inject(&PromoTrainTimerService::trainsModel)
        .inject(&PromoTrainTimerService::playerModel)
        .inject(&PromoTrainTimerService::promoTrainsService)
        .inject(&PromoTrainTimerService::timeService)
        .inject(&PromoTrainTimerService::trackingService)
        .inject(&PromoTrainTimerService::gameConfiguration)
        .preDestroy(&PromoTrainTimerService::destroy);
}

bool PromoTrainTimerService::isPromoTrainAtStation(const TrainModel* train) {
    return train && train->state() == TrainState::PROMO_ON_THE_ROAD;
}

PromoTrainTimerService::PromoTrainTimerService() {
    // A cross promotion's train leaves the first time that its offer is closed.
    _offerSeen.insert(PromoOfferType::CROSS_PROMO_OFFER);
}

void PromoTrainTimerService::startPromoTrainTimer() {
    // A running timer is kept, so repeated calls do not stack intervals.
    if (_promoTrainTimerId == NO_TIMER) {
        _promoTrainTimerId =
            core::TimeUtils::setInterval(bound(this, &PromoTrainTimerService::onPromoTrainTimer), DELAY);
    }
}

void PromoTrainTimerService::resetAndStopPromoTrainTimer() {
    // The id is cleared too, or a later start would take the timer as still running.
    core::TimeUtils::clearInterval(std::exchange(_promoTrainTimerId, NO_TIMER));
}

void PromoTrainTimerService::destroy() {
    resetAndStopPromoTrainTimer();
}

void PromoTrainTimerService::delayNextArrival(const std::string& promoOfferType) {
    // Kept as a moment on the server clock, in milliseconds: at 5000000 with a delay of 60 s, the
    // type waits until 5060000. A new call replaces the old moment.
    _sendDelays[promoOfferType] = timeService->currentServerTime() + getNextArrivalDelay(promoOfferType);
}

void PromoTrainTimerService::onPromoTrainTimer() {
    for (const auto& train : trainsModel->getTrainsByType(TrainType::PROMO)) {
        if (!promoTrainsService->isTrainValid(train)) {
            trainsModel->removePromoTrainFromStation(train);
        } else if (canSendPromoTrainToStation(train)) {
            trainsModel->sendPromoTrainToStation(train);
            trackEvent();
            // At most one train is sent per tick, and those after it are not checked until the
            // next.
            return;
        }
    }
}

bool PromoTrainTimerService::canSendPromoTrainToStation(const TrainModel* train) const {
    if (isPromoTrainAtStation(train)) {
        return false;
    }
    const auto rails = stationModel->getStation(stationModel->getPlayerMainStationUid())->railsModel();
    // One taken rail is enough to hold the train back: with 3 rails, 3 free passes and 2 free does
    // not.
    const bool isStationEmpty = rails->freeRailsCount() >= rails->railsCount();
    return isStationEmpty && isNextArrivalDelayExpired(promoTrainsService->getTrainPromoOfferType(train));
}

bool PromoTrainTimerService::isNextArrivalDelayExpired(const std::string& promoOfferType) const {
    const auto delay = _sendDelays.find(promoOfferType);
    // A type with no deadline may come at once; at the exact deadline it still waits.
    return delay == _sendDelays.end() || timeService->currentServerTime() > delay->second;
}

double PromoTrainTimerService::getNextArrivalDelay(const std::string& promoOfferType) const {
    if (promoOfferType == PromoOfferType::PACKAGE_OFFER) {
        return 1000 * gameConfiguration->getPropertyNumber(ModuleName::TRAIN, "offer_train_arrival_delay_sec");
    }
    if (promoOfferType == PromoOfferType::CROSS_PROMO_OFFER) {
        return 1000 * gameConfiguration->getPropertyNumber(ModuleName::TRAIN, "cross_promo_train_arrival_delay_sec");
    }
    // Other offer types get no pause, so their deadline passes as soon as the server clock moves
    // on.
    return 0;
}

void PromoTrainTimerService::trackEvent() {
    if (const auto offer = playerModel->crossPromoOffer()) {
        trackingService->trackEvent(CrossPromoTrackingAction::PRESENTED, CrossPromoTrackingAction::createData(offer));
    }
}

} // namespace duzeva::game
