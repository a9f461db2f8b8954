/*
 * Takes the player's purchases from the request to the outcome, and handles the start of the
 * purchase service, subscription claims and the package offer popup. `registerPurchases` maps
 * events on the context's dispatcher to commands, which work through the injected services.
 * Commands that must wait for the purchase service add listeners before they call it, and remove
 * them once the answer is in. The two that wait behind a progress modal also have the context
 * detain them, and release must follow on each path that ends the wait. Failure alerts come from
 * `PurchaseServiceCommand`, except when a purchase could not even be started.
 */
#include "game/controller/purchases/PurchaseCommands.h"

#include "billing/payments/PaymentResult.h"
#include "core/context/IApplicationContext.h"
#include "core/context/IDispatcher.h"
#include "core/log/Logger.h"
#include "game/core/ICoreModel.h"
#include "game/core/InitSequenceContext.h"
#include "game/core/LoggerKeys.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/connection/RequestMessages.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/OrderPackageData.h"
#include "game/definitions/SubscriptionDefinition.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/PopupId.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/PackagesOffer.h"
#include "game/model/player/PlayerModelEvent.h"
#include "game/model/purchases/IPurchaseService.h"
#include "game/model/purchases/ISubscriptionsModel.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "game/model/tracking/ITrackingService.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

namespace {

// This is a localization key and not the title itself; it is looked up each time a failure is
// shown.
constexpr const char* FAILED_TITLE_KEY = "GEMS_FAILED";

} // namespace

// `context`, which the methods below use, is inherited from `AsyncCommand`, so the base is
// described here and the field is not in this class's own list.
void InitializePurchaseServiceCommand::describe(ClassBuilder<InitializePurchaseServiceCommand>& c) {
    c.base<AsyncCommand>()
        .inject(&InitializePurchaseServiceCommand::_purchaseService)
        .inject(&InitializePurchaseServiceCommand::_coreModel);
}

void InitializePurchaseServiceCommand::execute() {
    // The listener has to be in place before `initialize` is called. If the service reports from
    // inside that call, a later listener would miss the event, and this start-up step would never
    // complete.
    context->dispatcher()->addEventListener(PurchaseServiceEvent::INITIALIZED,
                                            bound(this, &InitializePurchaseServiceCommand::onInitialized));
    _purchaseService->initialize();
}

// The event is not looked at, so start-up goes on whatever it reports. The listener goes first, so
// that a further `INITIALIZED` event cannot complete the step twice.
void InitializePurchaseServiceCommand::onInitialized(PurchaseServiceEvent*) {
    context->dispatcher()->removeEventListener(PurchaseServiceEvent::INITIALIZED,
                                               bound(this, &InitializePurchaseServiceCommand::onInitialized));
    // The fetch is only started here; the step completes without waiting for its end.
    // `OpenGemsOfferCommand` therefore has to cope with prices that are not there yet.
    _purchaseService->fetchProductsInfo();
    // The step is marked complete before the progress is updated, so an update that counts the
    // marks includes this one.
    StaticContext::initSequenceContext->setComplete(InitSequenceContext::PURCHASE_SERVICE);
    _coreModel->updateLoadingProgress();
    dispatchComplete(true);
}

void PurchaseServiceCommand::describe(ClassBuilder<PurchaseServiceCommand>& c) {
    c.inject(&PurchaseServiceCommand::event)
        .inject(&PurchaseServiceCommand::_guiService)
        .inject(&PurchaseServiceCommand::_connectionService);
}

// The text is searched for a result code first. With a code, `VerificationFailed` gives
// `NOT_VERIFIED` and any other code gives `SERVICE_UNAVAILABLE`. Without one, a text such as "Card
// declined" is shown unchanged, and an empty text becomes `SERVICE_UNAVAILABLE`, so the alert is
// never blank.
std::string PurchaseServiceCommand::messageFor(const std::string& errorMessage) {
    using Code = billing::PaymentResult::ResultCode;
    const std::optional<Code> code = billing::codeInText(errorMessage);
    if (!code) {
        return errorMessage.empty() ? RequestBuyGemsPackageCommand::SERVICE_UNAVAILABLE : errorMessage;
    }
    return *code == Code::VerificationFailed ? NOT_VERIFIED : RequestBuyGemsPackageCommand::SERVICE_UNAVAILABLE;
}

void PurchaseServiceCommand::execute() {
    const Ref<core::ILogger> logger =
        core::Logger::getLogger(classOf<PurchaseServiceCommand>(), LoggerKeys::IN_APP_PURCHASE);
    logger->info("execute {0} errorMessage: {1}", {event->type, event->errorMessage});
    // Only these two types raise an alert. A purchase that the player cancelled is logged and
    // nothing more, as is the end of a price fetch.
    if (event->type == PurchaseServiceEvent::PURCHASE_FAILED || event->type == PurchaseServiceEvent::QPY_FAILED) {
        const auto texts = StaticContext::getLocalization();
        _guiService->showNewDialog(DialogId::ALERT, AlertData::createError(messageFor(event->errorMessage),
                                                                           texts->getString(FAILED_TITLE_KEY)));
    }
    if (event->type == PurchaseServiceEvent::CONSUMED) {
        _connectionService->sendRequestMessage(make<PingMessage>());
    }
}

void OpenGemsOfferCommand::describe(ClassBuilder<OpenGemsOfferCommand>& c) {
    c.inject(&OpenGemsOfferCommand::_context)
        .inject(&OpenGemsOfferCommand::_purchaseService)
        .inject(&OpenGemsOfferCommand::_guiService)
        .inject(&OpenGemsOfferCommand::_playerModel)
        .inject(&OpenGemsOfferCommand::_trackingService);
}

void OpenGemsOfferCommand::execute() {
    if (_purchaseService->isFetched()) {
        _purchaseService->restoreAllPreviewPurchases();
        show();
        return;
    }
    // The modal is kept in a field because `onFetchDone`, not this method, closes it.
    _progressModal = _guiService->showProgressModalDialog();
    // The answer may come after `execute` has returned, so the context holds the command until
    // `onFetchDone` releases it. Listening starts before the fetch, so an answer given from inside
    // `fetchProductsInfo` is not lost.
    _context->detain(this);
    _context->dispatcher()->addEventListener(PurchaseServiceEvent::FETCH_DONE,
                                             bound(this, &OpenGemsOfferCommand::onFetchDone));
    _purchaseService->fetchProductsInfo();
}

void OpenGemsOfferCommand::onFetchDone(PurchaseServiceEvent* event) {
    // One answer is enough: a later fetch, started by someone else, must not open the store again
    // through this command.
    _context->dispatcher()->removeEventListener(PurchaseServiceEvent::FETCH_DONE,
                                                bound(this, &OpenGemsOfferCommand::onFetchDone));
    // The field is emptied before `close` runs, so anything that closing sets off finds no modal
    // left to close.
    if (const Ref<ActionResponder> modal = std::exchange(_progressModal, nullptr)) {
        modal->close();
    }
    if (event->success) {
        show();
    }
    // This matches the `detain` in `execute` and runs for a failed fetch as well; otherwise the
    // command would stay held.
    _context->release(this);
}

void OpenGemsOfferCommand::show() {
    _guiService->showViewScreen(ScreenName::GEMS_OFFER);
    // The screen opens with or without a gem offer; only the tracking call depends on one.
    if (const Ref<PackagesOfferGems> offer = _playerModel->packagesOfferGems()) {
        _trackingService->onPackageOfferShowed(offer->offerId);
    }
}

void RequestBuyGemsPackageCommand::describe(ClassBuilder<RequestBuyGemsPackageCommand>& c) {
    c.inject(&RequestBuyGemsPackageCommand::event)
        .inject(&RequestBuyGemsPackageCommand::_context)
        .inject(&RequestBuyGemsPackageCommand::_purchaseService)
        .inject(&RequestBuyGemsPackageCommand::_guiService)
        .inject(&RequestBuyGemsPackageCommand::_playerModel)
        .inject(&RequestBuyGemsPackageCommand::_trackingService);
}

namespace {

/// The purchase layer's outcomes that end a purchase, as far as the player waits for it. The grant of the package
/// ends it too: it may come before the layer hears how the purchase was checked, or instead of that.
constexpr std::array<const char*, 6> PURCHASE_ENDS = {PurchaseServiceEvent::CONSUMED,
                                                      PurchaseServiceEvent::PURCHASE_FAILED,
                                                      PurchaseServiceEvent::USER_CANCELED,
                                                      PurchaseServiceEvent::QPY_FAILED,
                                                      PurchaseServiceEvent::WAITING_FOR_VERIFICATION,
                                                      PurchaseServiceEvent::PURCHASE_DELIVERED};

} // namespace

void RequestBuyGemsPackageCommand::execute() {
    const Ref<OrderPackageData> package = _purchaseService->getPackage(event->packageDefinitionId);
    if (!package) {
        core::Logger::getLogger(getClass(), LoggerKeys::IN_APP_PURCHASE)
            ->warn("No package {0} to buy", {event->packageDefinitionId});
        return;
    }
    // An earlier purchase of this package still waits for its goods. Returning here, before the
    // modal and the `detain`, leaves nothing to undo.
    if (_purchaseService->waitingToDelivery(package)) {
        return;
    }
    // `onOutcome` compares deliveries with this id, so it must be set before listening starts.
    _storeId = package->storeId().value_or("");
    _progressModal = _guiService->showProgressModalDialog();
    _context->detain(this);
    // The layer may answer from inside `makePurchase`, so the command listens first.
    listen(true);
    // The request is tracked before the purchase is tried, so it is reported even when the
    // purchase then fails to start.
    _trackingService->onPackageOfferPurchaseRequest(offerIdOf(package->id()), package->id());
    // The `&&` keeps `makePurchase` from being called, and the optional from being read, when the
    // package has no store id. `started` is then false, and the branch below handles it like a
    // refusal by the layer.
    const bool started =
        package->storeId() && _purchaseService->makePurchase(*package->storeId(), event->packageReferenceIdentifier);
    // The modal tells whether an outcome has already been handled. If the layer sends
    // `PURCHASE_FAILED` from inside `makePurchase` and then returns false, `finish` has already
    // cleared the modal and `PurchaseServiceCommand` is the one to alert, so no second alert is
    // raised here.
    if (!started && _progressModal) {
        finish();
        _guiService->showNewDialog(DialogId::ALERT, AlertData::createError(SERVICE_UNAVAILABLE));
    }
}

// The ordinary offer is asked before the gem offer, so a package that is in both is reported under
// the ordinary one. A package in neither gives an empty id.
std::string RequestBuyGemsPackageCommand::offerIdOf(const std::string& packageId) const {
    if (const Ref<PackagesOffer> offer = _playerModel->packagesOffer(); offer && offer->hasPackage(packageId)) {
        return offer->offerId;
    }
    if (const Ref<PackagesOfferGems> gems = _playerModel->packagesOfferGems(); gems && gems->hasPackage(packageId)) {
        return gems->offerId;
    }
    return {};
}

// Adding and removing walk the same list with the same method, so a type added to `PURCHASE_ENDS`
// is also unhooked without further change.
void RequestBuyGemsPackageCommand::listen(bool on) {
    const auto listener = bound(this, &RequestBuyGemsPackageCommand::onOutcome);
    for (const char* type : PURCHASE_ENDS) {
        if (on) {
            _context->dispatcher()->addEventListener(type, listener);
        } else {
            _context->dispatcher()->removeEventListener(type, listener);
        }
    }
}

void RequestBuyGemsPackageCommand::onOutcome(PurchaseServiceEvent* outcome) {
    // Goods may arrive for another package during the wait: with "a" being bought, a delivery for
    // "b" is ignored and the modal stays, while one for "a" ends the wait. The store id is
    // compared for deliveries only; the other types end the wait without it.
    if (outcome->type == PurchaseServiceEvent::PURCHASE_DELIVERED && outcome->storeId != _storeId) {
        return;
    }
    finish();
}

void RequestBuyGemsPackageCommand::finish() {
    // The modal doubles as the sign that the command is still waiting. A second call stops here,
    // so `release` runs once for the one `detain`.
    if (!_progressModal) {
        return;
    }
    // Listening stops before the modal is closed, so an outcome sent while it closes does not come
    // back to this command.
    listen(false);
    std::exchange(_progressModal, nullptr)->close();
    _context->release(this);
}

Value ClaimSubscriptionTask::params() const {
    return Value::map({{"def_id", _definitionId}});
}

void ClaimSubscriptionGemsCommand::describe(ClassBuilder<ClaimSubscriptionGemsCommand>& c) {
    c.inject(&ClaimSubscriptionGemsCommand::event)
        .inject(&ClaimSubscriptionGemsCommand::_purchaseService)
        .inject(&ClaimSubscriptionGemsCommand::_subscriptionsModel)
        .inject(&ClaimSubscriptionGemsCommand::_materialsModel)
        .inject(&ClaimSubscriptionGemsCommand::_timeService)
        .inject(&ClaimSubscriptionGemsCommand::_connectionService);
}

void ClaimSubscriptionGemsCommand::execute() {
    const Ref<OrderPackageData> package = _purchaseService->getPackage(event->packageDefinitionId);
    // A package can be unknown or carry no gem product. Both cases become a null `gem`, and the
    // next test ends the claim for them and for products that are not subscriptions.
    const Ref<Product> gem = package ? package->productGem() : nullptr;
    if (!gem || gem->objectTypeId() != ObjectType::SUBSCRIPTION) {
        return;
    }
    const std::string& definitionId = gem->objectDefId();
    const SubscriptionVO* subscription = _subscriptionsModel->getSubscription(definitionId);
    // Whether a claim is due is judged by the server's time, not the device's clock. The
    // definition is tested too, because the reward below is read from it.
    if (!subscription || !subscription->definition || !subscription->canClaim(_timeService->currentServerTime())) {
        return;
    }
    // `subscription` is a raw pointer from the model, so the definition is held by its own
    // reference while the calls below change the models.
    const Ref<SubscriptionDefinition> definition = subscription->definition;
    // The definition's numeric id becomes the text key of the material, so 12 is passed as "12".
    // The reward is added without waiting for the server, which learns of the claim from the task
    // queued last.
    _materialsModel->addMaterial(ObjectType::PLAYER, std::to_string(definition->rewardDefId()),
                                 definition->rewardAmount());
    _subscriptionsModel->claim(definitionId);
    _connectionService->addTask(make<ClaimSubscriptionTask>(definitionId));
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
    // The kind is text, so it is compared with "2" and not with the number 2. A kind not listed
    // below, such as "1", falls through to the empty result, and the caller then opens no popup.
    const std::string& type = offer.offerType;
    if (type == "2" || type == "3") {
        return PopupId::PACKAGE_OFFER;
    }
    if (type == "4" || type == "5") {
        // The first package alone decides between the two popups. A kind "4" offer whose first
        // package has a gem product gets `PACKAGE_OFFER_DEZAR`; a kind "5" offer whose first
        // reference, package data or gem product is missing gets `PACKAGE_OFFER_DEZAR_MATERIAL`.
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
    // The offer may have run out since the model received it, so it is checked against the
    // server's time at the moment of showing. An invalid one is logged, with neither popup nor
    // tracking.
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
    // These are the types that reach `PurchaseServiceCommand`. `WAITING_FOR_VERIFICATION` and
    // `PURCHASE_DELIVERED` are not among them; `RequestBuyGemsPackageCommand` listens for those
    // itself while it waits.
    for (const char* type :
         {PurchaseServiceEvent::CONSUMED, PurchaseServiceEvent::FETCH_DONE, PurchaseServiceEvent::PURCHASE_FAILED,
          PurchaseServiceEvent::USER_CANCELED, PurchaseServiceEvent::QPY_FAILED}) {
        context.mapCommand<PurchaseServiceEvent, PurchaseServiceCommand>(type);
    }
    context.mapCommand<PaymentEvent, OpenGemsOfferCommand>(PaymentEvent::REQUESTED_OPEN_GEMS_OFFER);
    context.mapCommand<PaymentEvent, RequestBuyGemsPackageCommand>(PaymentEvent::REQUESTED_BUY_PACKAGE);
    context.mapCommand<PaymentEvent, ClaimSubscriptionGemsCommand>(PaymentEvent::REQUESTED_CLAIM_PACKAGE);
    // Two different event classes lead to the same command. That works because
    // `ShowPackageOfferCommand` injects no event and reads the current offer from the player
    // model; an event field of one class would not suit the other mapping.
    context.mapCommand<ShowPackageOfferEvent, ShowPackageOfferCommand>(ShowPackageOfferEvent::OPEN_PACKAGE_OFFER);
    context.mapCommand<PlayerModelEvent, ShowPackageOfferCommand>(PlayerModelEvent::PACKAGE_OFFER_CHANGED);
}

} // namespace duzeva::game
