/*
 * Turns the player's gem offer into list rows, and the rows' button presses into payment events.
 * Wiring happens once in created; init then asks for the prices if needed and fills the list, and
 * later events rebuild the rows through showPackages. The screen hands itself to the rows as their
 * context, which is how they reach its services and its buy and claim methods. It carries out no
 * purchase itself, but dispatches a request that names the package.
 */
#include "game/view/purchases/GemsOfferScreenController.h"

#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/connection/ITimeService.h"
#include "game/definitions/OrderPackageData.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/PackagesOffer.h"
#include "game/model/purchases/IPurchaseService.h"
#include "game/model/purchases/ISubscriptionsModel.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "game/view/purchases/GemsPackageRendererController.h"
#include "game/view/purchases/MiniGamePanelController.h"
#include "game/view/widgets/ListArrows.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/View.h"

namespace duzeva::game {

void GemsOfferScreenController::describe(ClassBuilder<GemsOfferScreenController>& c) {
    c.base<BaseViewController>()
        .inject(&GemsOfferScreenController::playerModel)
        .inject(&GemsOfferScreenController::purchaseService)
        .inject(&GemsOfferScreenController::subscriptionsModel)
        .inject(&GemsOfferScreenController::timeService)
        .view(&GemsOfferScreenController::_view, "paymentViewXML")
        .component(&GemsOfferScreenController::btnClose, "btnClose")
        .component(&GemsOfferScreenController::listPackages, "listPackages")
        .component(&GemsOfferScreenController::btnNext, "btnNext")
        .component(&GemsOfferScreenController::btnPrev, "btnPrev")
        .component(&GemsOfferScreenController::btnEnd, "btnEnd")
        .component(&GemsOfferScreenController::btnBegin, "btnBegin");
}

void GemsOfferScreenController::created() {
    BaseViewController::created();
    btnClose->onTriggered().add(bound(this, &GemsOfferScreenController::onBtnCloseTriggered));
    listPackages->setControlClass(&classOf<GemsPackageRendererController>());
    // The row casts this Object back to IGemsPackageRendererDelegate, so the context must stay an
    // object that implements that interface.
    listPackages->setRendererContext(Value(static_cast<const Object*>(this)));
    _arrows = make<ListControlArrows>(listPackages, btnNext, btnPrev, btnEnd, btnBegin);
    _miniGame = addSubController(make<MiniGamePanelController>(_view));
    for (const char* type : {PurchaseServiceEvent::PURCHASE_DELIVERED, PurchaseServiceEvent::CONSUMED,
                             SubscriptionsModelEvent::SUBSCRIPTION_CHANGED}) {
        addContextListener(type, bound(this, &GemsOfferScreenController::onPackagesChanged));
    }
}

void GemsOfferScreenController::init() {
    BaseViewController::init();
    if (!purchaseService->isFetched()) {
        // The listener stays for the whole opening: a later fetch, of an offer's new packages, changes prices too.
        addContextListener(PurchaseServiceEvent::FETCH_DONE, bound(this, &GemsOfferScreenController::onFetchDone));
        // Called after the listener is in place, so that an answer arriving during the call itself
        // is not missed.
        purchaseService->fetchProductsInfo();
    }
    // Fills the list without waiting for the fetch; a package whose price is not known yet shows a
    // placeholder until the rows are drawn again.
    showPackages();
}

std::vector<Ref<PackageReference>> GemsOfferScreenController::shownPackages() const {
    std::vector<Ref<PackageReference>> shown;
    const Ref<PackagesOfferGems> offer = playerModel->packagesOfferGems();
    if (!offer) {
        return shown;
    }
    for (const Ref<PackageReference>& entry : offer->getAllPackageReferences()) {
        // An entry without package data or without a gem product is left out, so for shown entries
        // the rows and onBuyPackage can read orderPackageData without a check. A material other
        // than gems is left out too.
        const Ref<Product> gem = entry->orderPackageData() ? entry->orderPackageData()->productGem() : nullptr;
        if (gem && ((gem->objectTypeId() == ObjectType::MATERIAL && gem->objectDefId() == MaterialId::GEM) ||
                    gem->objectTypeId() == ObjectType::SUBSCRIPTION)) {
            shown.push_back(entry);
        }
    }
    return shown;
}

// Replaces the whole provider instead of changing single rows, so each call reads the offer afresh
// and takes in packages that came or went.
void GemsOfferScreenController::showPackages() {
    std::vector<Value> rows;
    for (const Ref<PackageReference>& entry : shownPackages()) {
        rows.emplace_back(static_cast<const Object*>(entry.get()));
    }
    listPackages->setDataProvider(ui::ListProvider::createFrom(std::move(rows)));
}

void GemsOfferScreenController::onFetchDone(core::DispatcherEvent* event) {
    // A failed fetch leaves the rows as they stand.
    if (cast<PurchaseServiceEvent>(event)->success) {
        showPackages();
    }
}

void GemsOfferScreenController::onPackagesChanged(core::DispatcherEvent*) {
    showPackages();
}

// Expects an entry from shownPackages, as it reads the package data unchecked. The event carries
// the id of that data and the entry's own identifier.
void GemsOfferScreenController::onBuyPackage(PackageReference* reference) {
    dispatch(make<PaymentEvent>(PaymentEvent::REQUESTED_BUY_PACKAGE, reference->orderPackageData()->id(),
                                reference->packageIdentifier()));
}

void GemsOfferScreenController::onClaimPackage(PackageReference* reference) {
    dispatch(make<PaymentEvent>(PaymentEvent::REQUESTED_CLAIM_PACKAGE, reference->orderPackageData()->id(),
                                reference->packageIdentifier()));
}

void GemsOfferScreenController::onBtnCloseTriggered() {
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

void GemsOfferScreenController::destroy() {
    // The member is emptied before the dispose, so a second call finds no arrows to dispose of.
    if (const auto arrows = std::exchange(_arrows, nullptr)) {
        arrows->dispose();
    }
    BaseViewController::destroy();
}

} // namespace duzeva::game
