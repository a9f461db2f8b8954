#include "game/controller/purchases/PurchaseCommands.h"

#include "core/context/IApplicationContext.h"
#include "core/context/IDispatcher.h"
#include "core/log/Logger.h"
#include "game/core/ICoreModel.h"
#include "game/core/InitSequenceContext.h"
#include "game/core/LoggerKeys.h"
#include "game/core/StaticContext.h"
#include "game/core/connection/ITimeService.h"
#include "game/definitions/OrderPackageData.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/PopupId.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/PackagesOffer.h"
#include "game/model/player/PlayerModelEvent.h"
#include "game/model/purchases/IPurchaseService.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "game/model/tracking/ITrackingService.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

void InitializePurchaseServiceCommand::describe(ClassBuilder<InitializePurchaseServiceCommand>& c) {
    c.base<AsyncCommand>()
        .inject(&InitializePurchaseServiceCommand::_purchaseService)
        .inject(&InitializePurchaseServiceCommand::_coreModel);
}

void InitializePurchaseServiceCommand::execute() {
    context->dispatcher()->addEventListener(PurchaseServiceEvent::INITIALIZED,
                                            bound(this, &InitializePurchaseServiceCommand::onInitialized));
    _purchaseService->initialize();
}

void InitializePurchaseServiceCommand::onInitialized(PurchaseServiceEvent*) {
    context->dispatcher()->removeEventListener(PurchaseServiceEvent::INITIALIZED,
                                               bound(this, &InitializePurchaseServiceCommand::onInitialized));
    _purchaseService->fetchProductsInfo();
    StaticContext::initSequenceContext->setComplete(InitSequenceContext::PURCHASE_SERVICE);
    _coreModel->updateLoadingProgress();
    dispatchComplete(true);
}

void PurchaseServiceCommand::describe(ClassBuilder<PurchaseServiceCommand>& c) {
    c.inject(&PurchaseServiceCommand::event).inject(&PurchaseServiceCommand::_guiService);
}

void PurchaseServiceCommand::execute() {
    const Ref<core::ILogger> logger =
        core::Logger::getLogger(classOf<PurchaseServiceCommand>(), LoggerKeys::IN_APP_PURCHASE);
    logger->info("execute {0} errorMessage: {1}", {event->type, event->errorMessage});
    if (event->type == PurchaseServiceEvent::PURCHASE_FAILED || event->type == PurchaseServiceEvent::QPY_FAILED) {
        _guiService->showNewDialog(DialogId::ALERT, AlertData::createError(event->errorMessage));
    }
}

void ShowPackageOfferCommand::describe(ClassBuilder<ShowPackageOfferCommand>& c) {
    c.inject(&ShowPackageOfferCommand::_playerModel)
        .inject(&ShowPackageOfferCommand::_purchaseService)
        .inject(&ShowPackageOfferCommand::_timeService)
        .inject(&ShowPackageOfferCommand::_trackingService)
        .inject(&ShowPackageOfferCommand::_guiService);
}

namespace {

/// The popup of an offer kind; empty for a kind that has none.
std::string popupFor(const PackagesOffer& offer) {
    const std::string& type = offer.offerType;
    if (type == "2" || type == "3") {
        return PopupId::PACKAGE_OFFER;
    }
    if (type == "4" || type == "5") {
        const Ref<PackageReference> first = offer.getPackageReference(0);
        const bool hasGems = first && first->orderPackageData() && first->orderPackageData()->productGem();
        return hasGems ? PopupId::PACKAGE_OFFER_DEZAR : PopupId::PACKAGE_OFFER_DEZAR_MATERIAL;
    }
    if (type == "6") {
        return PopupId::PACKAGE_FLASH_OFFER;
    }
    return {};
}

} // namespace

void ShowPackageOfferCommand::execute() {
    const Ref<PackagesOffer> offer = _playerModel->packagesOffer();
    if (!offer) {
        return;
    }
    const double now = _timeService->currentServerTime();
    if (!offer->isValid(now)) {
        const Ref<core::ILogger> logger = core::Logger::getLogger(classOf<ShowPackageOfferCommand>());
        logger->info("Offer is not valid:{0} currentServerTime:{1}", {offer->toString(), now});
        return;
    }
    if (const std::string popup = popupFor(*offer); !popup.empty()) {
        _guiService->showPopupWindow(popup);
    }
    _trackingService->onPackageOfferShowed(offer->offerId);
}

void registerPurchases(core::IApplicationContext& context) {
    for (const char* type :
         {PurchaseServiceEvent::CONSUMED, PurchaseServiceEvent::FETCH_DONE, PurchaseServiceEvent::PURCHASE_FAILED,
          PurchaseServiceEvent::USER_CANCELED, PurchaseServiceEvent::QPY_FAILED}) {
        context.mapCommand<PurchaseServiceEvent, PurchaseServiceCommand>(type);
    }
    context.mapCommand<ShowPackageOfferEvent, ShowPackageOfferCommand>(ShowPackageOfferEvent::OPEN_PACKAGE_OFFER);
    context.mapCommand<PlayerModelEvent, ShowPackageOfferCommand>(PlayerModelEvent::PACKAGE_OFFER_CHANGED);
}

} // namespace duzeva::game
