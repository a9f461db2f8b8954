/*
 * Links the store layer to the game: it hands over the packages' store ids, copies prices back
 * into the packages, and turns the layer's signals into events on the context. initialize must run
 * first, as it obtains the layer and connects the handlers. A purchase goes from makePurchase to
 * onPurchaseSuccess, which may keep its store id in _consumedStoreIds, and ends in markDelivered,
 * which confirms it to the store. While ids are kept there, a repeating timer pings the server for
 * the grant.
 */
#include "game/services/purchases/PurchaseService.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/net/URLRequestHeader.h"
#include "core/time/TimeUtils.h"
#include "game/core/ICoreConfig.h"
#include "game/core/LoggerKeys.h"
#include "game/core/auth/IUserInfo.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/RequestMessages.h"
#include "game/definitions/OrderPackageData.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/Player.h"
#include "game/model/purchases/BoughtPackageReceivedDialogDTO.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "runtime/ClassBuilder.h"

#include <algorithm>

namespace duzeva::game {

namespace {

constexpr const char* INITIALIZE_FAILED = "Can't initialize purchase service!";

Value toList(const std::vector<std::string>& texts) {
    const Value list = Value::list();
    for (const std::string& text : texts) {
        list.push(text);
    }
    return list;
}

} // namespace

std::map<std::string, std::string> QPYUserData::getSessionHeaders() const {
    return {{core::URLRequestHeader::X_AUTH_PID, _playerId}, {core::URLRequestHeader::X_AUTH_TOKEN, _sessionToken}};
}

void PurchaseService::describe(ClassBuilder<PurchaseService>& c) {
    c.inject(&PurchaseService::context)
        .inject(&PurchaseService::coreConfig)
        .inject(&PurchaseService::userInfo)
        .inject(&PurchaseService::playerModel)
        .inject(&PurchaseService::guiService)
        .inject(&PurchaseService::connectionService)
        .preDestroy(&PurchaseService::destroy);
}

PurchaseService::PurchaseService()
    : _logger(core::Logger::getLogger(classOf<PurchaseService>(), LoggerKeys::IN_APP_PURCHASE)) {}

// INITIALIZED goes out with false when there is no layer, so listeners get an answer in that case
// too.
void PurchaseService::initialize() {
    _inAppPurchase = coreConfig->inAppPurchase();
    if (!_inAppPurchase) {
        // A build without a store still starts: it only sells nothing.
        _logger->warn("Missing inAppPurchase service.");
        dispatchEvent(PurchaseServiceEvent::INITIALIZED, false);
        return;
    }
    const Ref<Player> player = playerModel->player();
    // Without a player the country is left empty, and the start goes on.
    _inAppPurchase->setUserData(
        make<QPYUserData>(userInfo->playerId(), player ? player->countryQPY() : "", userInfo->token()));
    // The handlers are connected before init, so a signal raised inside it finds them.
    _inAppPurchase->onInitializedSignal().add(bound(this, &PurchaseService::onInitialized), true);
    _inAppPurchase->onFetchDoneSignal().add(bound(this, &PurchaseService::onFetchDone));
    _inAppPurchase->onFetchFailedSignal().add(bound(this, &PurchaseService::onFetchFailed));
    _inAppPurchase->onPurchaseSuccessSignal().add(bound(this, &PurchaseService::onPurchaseSuccess));
    _inAppPurchase->onPurchaseUserCanceledSignal().add(bound(this, &PurchaseService::onPurchaseUserCanceled));
    _inAppPurchase->onPurchaseFailedSignal().add(bound(this, &PurchaseService::onPurchaseFailed));
    _inAppPurchase->onConsumeSignal().add(bound(this, &PurchaseService::onConsume));
    _inAppPurchase->onQpy().add(bound(this, &PurchaseService::onQpy));
    _inAppPurchase->init();
}

void PurchaseService::onInitialized() {
    // Neither layer is ready at this point, as a real store starts with the first fetch; so the alert waits for a
    // store that really fails to start.
    dispatchEvent(PurchaseServiceEvent::INITIALIZED, true);
}

// The first package with an id wins: a repeat is ignored and leaves _fetched as it is. A new one
// resets _fetched, because its price has not been copied yet.
void PurchaseService::addPackage(OrderPackageData* package) {
    if (_packagesById.contains(package->id())) {
        return;
    }
    _packagesById[package->id()] = package;
    _packages.emplace_back(package);
    _fetched = false;
}

Ref<OrderPackageData> PurchaseService::getPackage(const std::string& packageId) const {
    const auto found = _packagesById.find(packageId);
    return found == _packagesById.end() ? nullptr : found->second;
}

// Lists what the store is asked about, in the order the packages were added. Tutorial packages and
// those without a store id are left out, and a shared id appears once: a, b, a gives a, b.
std::vector<std::string> PurchaseService::collectStoreIds() const {
    std::vector<std::string> storeIds;
    for (const OrderPackageData* package : _packages) {
        if (!package->isTutorial() && package->storeId() &&
            std::ranges::find(storeIds, *package->storeId()) == storeIds.end()) {
            storeIds.push_back(*package->storeId());
        }
    }
    return storeIds;
}

// Either starts a fetch, whose end is reported by onFetchDone or onFetchFailed, or dispatches
// FETCH_DONE at once. Having no layer counts as success here, only with no prices copied.
void PurchaseService::fetchProductsInfo() {
    if (_inAppPurchase && _inAppPurchase->needFetch()) {
        _inAppPurchase->fetch(collectStoreIds());
        return;
    }
    // Packages added since the last fetch may still lack their prices, even though the layer needs
    // no new one.
    if (_inAppPurchase && _inAppPurchase->isInitialized()) {
        copyPrices();
    }
    _fetched = true;
    dispatchEvent(PurchaseServiceEvent::FETCH_DONE, true);
}

// Works from what the layer already knows and asks the store nothing itself. A package the layer
// has no information on keeps its former price, and the missing ids are logged together in one
// warning.
void PurchaseService::copyPrices() {
    std::vector<std::string> missing;
    for (OrderPackageData* package : _packages) {
        if (package->isTutorial() || !package->isSupported()) {
            continue;
        }
        // A supported package must have a store id by this point, as the optional is dereferenced.
        const Ref<billing::IProductInfo> info = _inAppPurchase->getProductInfo(*package->storeId());
        if (!info) {
            missing.push_back(*package->storeId());
            continue;
        }
        package->setFormattedPrice(info->getFormattedPrice());
        package->setPrice(info->getPriceAmount());
    }
    if (!missing.empty()) {
        _logger->warn("Can't find info from store, for storeIds: {0}", {toList(missing)});
    }
}

// The list of unavailable ids is not used, since copyPrices finds the missing ones itself. Prices
// are copied before purchases are restored and before the event goes out, so handlers of either
// find them in the packages.
void PurchaseService::onFetchDone(const billing::UnavailableIds&) {
    _fetched = true;
    copyPrices();
    _inAppPurchase->restorePurchases();
    dispatchEvent(PurchaseServiceEvent::FETCH_DONE, true);
}

void PurchaseService::onFetchFailed(const std::string& reason) {
    // A store that never became ready failed to start: tell the player once, rather than at every launch.
    if (!_inAppPurchase->isInitialized() && !_initFailureShown) {
        _initFailureShown = true;
        guiService->showNewDialog(DialogId::ALERT, AlertData::createError(INITIALIZE_FAILED));
    }
    // A failure also ends in FETCH_DONE, with false and the reason, and leaves _fetched unchanged.
    dispatchEvent(PurchaseServiceEvent::FETCH_DONE, false, {}, reason);
}

// Returns false without a layer or before it is initialized, and dispatches no event in those
// cases. Otherwise the answer is the layer's own, and the outcome of the purchase arrives through
// the purchase signals.
bool PurchaseService::makePurchase(const std::string& storeId, const std::string& referenceId) {
    if (!_inAppPurchase) {
        _logger->error("Missing inAppPurchase service.");
        return false;
    }
    if (!_inAppPurchase->isInitialized()) {
        _logger->error("inAppPurchase service isn't initialized.");
        return false;
    }
    return _inAppPurchase->makePurchase(storeId, referenceId);
}

// CONSUMED tells of the store's success, not of the goods: those are reported by
// PURCHASE_DELIVERED from markDelivered. The id is kept, and the timer started, only for a store
// that needs manual confirmation.
void PurchaseService::onPurchaseSuccess(const std::string& storeId) {
    if (_inAppPurchase->haveToConfirmManually()) {
        // The store holds the purchase until the game server has granted it.
        _consumedStoreIds.insert(storeId);
        waitForDelivery();
    }
    dispatchEvent(PurchaseServiceEvent::CONSUMED, true, storeId);
}

// Replaces a running timer, so there is at most one, and a further purchase puts the check off to
// a full DELIVERY_WAIT_MS from now.
void PurchaseService::waitForDelivery() {
    core::TimeUtils::clearTimeout(_deliveryTimerId);
    _deliveryTimerId = core::TimeUtils::setTimeout(bound(this, &PurchaseService::onDeliveryOverdue), DELIVERY_WAIT_MS);
}

// The answer that should have brought the grant may have come without it; the server tells of the grant again.
void PurchaseService::onDeliveryOverdue() {
    // This timer has already fired, so its id is forgotten before a new one is set.
    _deliveryTimerId = -1;
    // The chain of checks ends here once no purchase waits, or when there is no connection to ask
    // over.
    if (_consumedStoreIds.empty() || !connectionService) {
        return;
    }
    _logger->info("A paid purchase waits for its grant; the server is asked again");
    connectionService->sendRequestMessage(make<PingMessage>());
    // Checks again after another full wait, for as long as ids are left.
    waitForDelivery();
}

// True only the first time an order id is passed, so a caller can tell a repeat from a new order:
// "A1" gives true, then false.
bool PurchaseService::takeOrder(const std::string& orderId) {
    return _takenOrders.insert(orderId).second;
}

void PurchaseService::onPurchaseUserCanceled(const std::string& message) {
    dispatchEvent(PurchaseServiceEvent::USER_CANCELED, false, {}, message);
}

void PurchaseService::onPurchaseFailed(const std::string& message) {
    dispatchEvent(PurchaseServiceEvent::PURCHASE_FAILED, false, {}, message);
}

// Only logs the store's answer; neither the waiting ids nor any event depends on it.
void PurchaseService::onConsume(bool success, const std::string& storeId, const std::optional<std::string>& error) {
    _logger->info("Purchase of {0} confirmed: {1} {2}", {storeId, success, error ? Value(*error) : Value()});
}

// Success passes without an event, and a failure without a message gets an empty one.
void PurchaseService::onQpy(bool success, const std::optional<std::string>& message) {
    if (!success) {
        dispatchEvent(PurchaseServiceEvent::QPY_FAILED, false, {}, message.value_or(""));
    }
}

// True from onPurchaseSuccess until markDelivered, if the store needs manual confirmation. The
// store id is what counts, so packages that share one are all waiting together.
bool PurchaseService::waitingToDelivery(OrderPackageData* package) const {
    return package->storeId() && _consumedStoreIds.contains(*package->storeId());
}

// Ends the wait for a package whose goods have been granted. A package without a store id has
// nothing to confirm and causes no event.
void PurchaseService::markDelivered(OrderPackageData* package) {
    if (!package->storeId()) {
        return;
    }
    const std::string storeId = *package->storeId();
    // Erasing an id that was not kept does nothing, so deliveries without manual confirmation pass
    // through here as well.
    _consumedStoreIds.erase(storeId);
    // One timer serves all waiting ids: with two of them, the first delivery leaves it running and
    // the second stops it.
    if (_consumedStoreIds.empty()) {
        core::TimeUtils::clearTimeout(std::exchange(_deliveryTimerId, -1));
    }
    if (_inAppPurchase) {
        _inAppPurchase->confirmPendingProduct(storeId);
    }
    dispatchEvent(PurchaseServiceEvent::PURCHASE_DELIVERED, true, storeId);
}

void PurchaseService::restoreAllPreviewPurchases() {
    if (_inAppPurchase) {
        _inAppPurchase->restoreAllPurchases();
    }
}

// Each store id that the layer reports back from this check goes to onGrantedBefore.
void PurchaseService::onStationPlayable() {
    if (_inAppPurchase) {
        _inAppPurchase->recheckUnfinishedPurchases(bound(this, &PurchaseService::onGrantedBefore));
    }
}

// Paid in the last game and granted before this one's login, whose state holds the goods: the player is told of them
// as of any purchase, and given nothing more.
void PurchaseService::onGrantedBefore(const std::string& storeId) {
    _logger->info("The purchase of {0} was granted before this game", {storeId});
    const Ref<OrderPackageData> package = packageOfStoreId(storeId);
    // Without a package there is nothing to show, so an unknown store id is only logged.
    if (!package) {
        _logger->warn("No package is sold as {0}", {storeId});
        return;
    }
    if (BoughtPackageReceivedDialogDTO::isShownFor(*package)) {
        guiService->showNewDialog(DialogId::BOUGHT_PACKAGE_RECEIVED, make<BoughtPackageReceivedDialogDTO>(package));
    }
}

// Returns the first package added with this store id, or null. One without a store id never
// matches, because an empty optional is unequal to any string.
Ref<OrderPackageData> PurchaseService::packageOfStoreId(const std::string& storeId) const {
    for (const Ref<OrderPackageData>& package : _packages) {
        if (package->storeId() == storeId) {
            return package;
        }
    }
    return nullptr;
}

// Every event of this service goes out through here. The store id and the error message stay empty
// where they do not apply.
void PurchaseService::dispatchEvent(std::string_view type, bool success, const std::string& storeId,
                                    const std::string& errorMessage) {
    const auto event = make<PurchaseServiceEvent>(type, success);
    event->storeId = storeId;
    event->errorMessage = errorMessage;
    context->dispatch(event);
}

void PurchaseService::destroy() {
    core::TimeUtils::clearTimeout(std::exchange(_deliveryTimerId, -1));
    // No layer means that no handlers are connected, which is also the case on a second call.
    if (!_inAppPurchase) {
        return;
    }
    // Each remove names the same object and method as its add in initialize, so a handler added
    // there needs its counterpart here. All are removed before dispose, so signals raised during
    // it no longer reach this object.
    _inAppPurchase->onInitializedSignal().remove(bound(this, &PurchaseService::onInitialized));
    _inAppPurchase->onFetchDoneSignal().remove(bound(this, &PurchaseService::onFetchDone));
    _inAppPurchase->onFetchFailedSignal().remove(bound(this, &PurchaseService::onFetchFailed));
    _inAppPurchase->onPurchaseSuccessSignal().remove(bound(this, &PurchaseService::onPurchaseSuccess));
    _inAppPurchase->onPurchaseUserCanceledSignal().remove(bound(this, &PurchaseService::onPurchaseUserCanceled));
    _inAppPurchase->onPurchaseFailedSignal().remove(bound(this, &PurchaseService::onPurchaseFailed));
    _inAppPurchase->onConsumeSignal().remove(bound(this, &PurchaseService::onConsume));
    _inAppPurchase->onQpy().remove(bound(this, &PurchaseService::onQpy));
    // The layer outlives the game: a restarted game's first fetch takes up its payments again.
    _inAppPurchase->dispose();
    // From here on makePurchase refuses, and markDelivered skips the confirmation to the store.
    _inAppPurchase = nullptr;
}

} // namespace duzeva::game
