/*
 * Runs the life of a package offer popup for the subclasses that draw it. `init` takes the
 * player's offer, asks the store for prices if needed, lets the subclass fill the view and then
 * starts a tick each second. Each tick compares the shown offer with the player's current one and
 * closes the popup once they differ or the time has run out. `deinit` undoes the timer and the
 * listener, so the popup can be shown again.
 */
#include "game/view/popups/OfferPopupController.h"

#include "game/core/Timers.h"
#include "game/core/connection/ITimeService.h"
#include "game/definitions/OrderPackageData.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/PackagesOffer.h"
#include "game/model/purchases/IPurchaseService.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "runtime/ClassBuilder.h"

#include <cmath>

namespace duzeva::game {

void OfferPopupController::describe(ClassBuilder<OfferPopupController>& c) {
    c.base<BaseViewController>()
        .inject(&OfferPopupController::timeService)
        .inject(&OfferPopupController::purchaseService)
        .inject(&OfferPopupController::playerModel);
}

void OfferPopupController::init() {
    BaseViewController::init();
    _shown = true;
    // Read before the fetch: an answer within that call already compares against it, and can reach
    // `onPricesFetched` before `fill` has run.
    _offer = playerModel->packagesOffer();
    if (!purchaseService->isFetched()) {
        addContextListener(PurchaseServiceEvent::FETCH_DONE, bound(this, &OfferPopupController::onFetchDone));
        // A layer that needs no fetch answers within the call.
        purchaseService->fetchProductsInfo();
    }
    fill();
    // The first tick runs at once, so that an offer that is over closes the popup within `init`. One that `fill`
    // closed does not tick.
    if (_shown) {
        Timers::instance()->addEverySecond(bound(this, &OfferPopupController::onEverySecond));
    }
}

void OfferPopupController::onFetchDone(core::DispatcherEvent* event) {
    // One answer is enough for a showing. A failed fetch leaves the drawn prices alone, and an
    // offer that was replaced meanwhile is left for the next tick to close.
    removeContextListener(PurchaseServiceEvent::FETCH_DONE, bound(this, &OfferPopupController::onFetchDone));
    if (cast<PurchaseServiceEvent>(event)->success && _offer && playerModel->packagesOffer() == _offer) {
        onPricesFetched();
    }
}

void OfferPopupController::onEverySecond(double) {
    const Ref<PackagesOffer> current = playerModel->packagesOffer();
    if (!current || current != _offer) {
        close();
        return;
    }
    const double remainingMs = current->endTime - timeService->currentServerTime();
    // With 2500 ms left this shows 2, with 500 ms it shows 0 and the popup stays, and at -1 ms it
    // shows 0 and closes.
    showTimeLeft(remainingMs < 0 ? 0 : static_cast<int>(std::floor(remainingMs / 1000)));
    if (remainingMs < 0) {
        close();
    }
}

void OfferPopupController::buy(const PackageReference& entry) {
    // The purchase request goes out before the word that the popup closed.
    dispatch(make<PaymentEvent>(PaymentEvent::REQUESTED_BUY_PACKAGE, entry.orderPackageData()->id(),
                                entry.packageIdentifier()));
    close();
}

void OfferPopupController::close() {
    stopTicking();
    dispatch(make<PromoOfferEvent>(PromoOfferEvent::PROMO_OFFER_CLOSED, PromoOfferType::PACKAGE_OFFER));
    answer(ActionResponder::ACTION_CLOSE);
}

void OfferPopupController::dismiss() {
    stopTicking();
    answer(ActionResponder::ACTION_CLOSE);
}

void OfferPopupController::stopTicking() {
    Timers::instance()->removeEverySecond(bound(this, &OfferPopupController::onEverySecond));
}

void OfferPopupController::deinit() {
    // `init` reads this after `fill`, so a popup hidden during `fill` gets no timer.
    _shown = false;
    stopTicking();
    removeContextListener(PurchaseServiceEvent::FETCH_DONE, bound(this, &OfferPopupController::onFetchDone));
    BaseViewController::deinit();
}

void OfferPopupController::destroy() {
    stopTicking();
    _offer = nullptr;
    BaseViewController::destroy();
}

} // namespace duzeva::game
