/*
 * Drives a Payments object and turns its callbacks into the purchase signals. The first fetch
 * builds the configuration and creates Payments, so the user data has to be set before it; buying,
 * price lookup, restoring and confirming do nothing until Payments says it is initialised.
 * `_state` records how the start went and decides what later fetches do. Finished payments come
 * back through one handler, which sorts them into success, cancellation and failure, and takes out
 * rechecked purchases that were granted earlier.
 */
#include "billing/host/HostInAppPurchase.h"

#include "billing/payments/Payments.h"
#include "billing/payments/PaymentsBackend.h"
#include "billing/payments/PaymentsConfiguration.h"
#include "billing/payments/TransactionStorage.h"

namespace duzeva::billing {

// Copies each value, so the object keeps no reference to the StoreProduct it was made from.
HostProductInfo::HostProductInfo(const StoreProduct& product)
    : _storeId(product.definition.storeSpecificId),
      _title(product.title),
      _desc(product.description),
      _formattedPrice(product.formattedPrice),
      _priceAmount(product.price),
      _currencyCode(product.currencyCode) {}

HostInAppPurchase::HostInAppPurchase(std::string qpyApiUrl, const QPYPaymentSystem*, Ref<IStore> store,
                                     Ref<IPaymentsBackend> backend, Ref<TransactionStorage> storage)
    : _qpyApiUrl(std::move(qpyApiUrl)),
      _store(std::move(store)),
      _backend(std::move(backend)),
      _storage(std::move(storage)) {}

void HostInAppPurchase::init() {
    onInitializedSignal().dispatch();
}

void HostInAppPurchase::dispose() {
    // Removing the handler is not enough, because a later fetch adds it again; a result arriving
    // then could otherwise call back into the game that has ended.
    _onGrantedBefore = {};
    if (_payments) {
        _payments->OnPaymentFinished.remove(bound(this, &HostInAppPurchase::OnPaymentsFinishedEvent));
    }
}

void HostInAppPurchase::recheckUnfinishedPurchases(const Callback<std::string>& onGrantedBefore) {
    // Before the first fetch there is nothing to check, and the callback is not kept for later.
    if (!_payments) {
        return;
    }
    _onGrantedBefore = onGrantedBefore;
    // The ids are remembered so that OnPaymentsFinishedEvent can tell the result of a recheck from
    // that of a new purchase.
    for (const std::string& id : _payments->RecheckVerifiedPurchases()) {
        _rechecked.insert(id);
    }
}

bool HostInAppPurchase::isInitialized() const {
    return _payments && _payments->IsInitialized();
}

void HostInAppPurchase::setUserData(IUserData* data) {
    _playerId = data->getPlayerId();
    _headers = data->getSessionHeaders();
    // The store gets new headers on every call, also after the first fetch, whereas the
    // configuration keeps the player id and headers it was built with.
    if (_store) {
        _store->setSessionHeaders(_headers);
    }
}

std::vector<ProductDefinition> HostInAppPurchase::getProducts(const std::vector<std::string>& storeIds) {
    std::vector<ProductDefinition> products;
    for (const std::string& storeId : storeIds) {
        // One id fills both id fields, so the product id and the store's own id are equal
        // throughout this layer.
        products.push_back({storeId, storeId, ProductType::Consumable, true});
    }
    return products;
}

void HostInAppPurchase::fetch(const std::vector<std::string>& storeIds) {
    if (_payments) {
        // One registration, also after `dispose`.
        _payments->OnPaymentFinished.remove(bound(this, &HostInAppPurchase::OnPaymentsFinishedEvent));
        _payments->OnPaymentFinished.add(bound(this, &HostInAppPurchase::OnPaymentsFinishedEvent));
        switch (_state) {
        case StoreState::Starting:
            // The start's own outcome answers this fetch too.
            return;
        case StoreState::Failed:
            // `_failure` is filled by now, since only OnInitializationFailed enters this state.
            // The store is not tried again; each later fetch repeats the first reason.
            onFetchFailedSignal().dispatch(_failure);
            return;
        case StoreState::Ready:
        // Does not occur here, as the state moves to Starting before `_payments` is assigned.
        case StoreState::NotStarted:
            break;
        }
        // With no ids to ask for, the fetch is answered at once, so the caller still gets its
        // signal.
        if (storeIds.empty()) {
            onFetchDoneSignal().dispatch(std::nullopt);
            return;
        }
        _payments->FetchAdditionalProducts(getProducts(storeIds),
                                           bound(this, &HostInAppPurchase::OnInitializationSucceeded),
                                           bound(this, &HostInAppPurchase::OnInitializationFailed));
        return;
    }
    _configuration = PaymentsConfiguration::Builder(_playerId, _qpyApiUrl)
                         .UseHttpHeaders(getHeaders())
                         .AddProducts(getProducts(storeIds))
                         .WithHostGamingServices()
                         .UseStore(_store)
                         .Build();
    // Set before Payments is made: if the start were to end inside that constructor, its handler
    // would have to find Starting, and setting the state afterwards would overwrite the outcome.
    _state = StoreState::Starting;
    _payments = make<Payments>(_configuration, bound(this, &HostInAppPurchase::OnInitializationSucceeded),
                               bound(this, &HostInAppPurchase::OnInitializationFailed), _backend, _storage);
    _payments->OnPaymentFinished.add(bound(this, &HostInAppPurchase::OnPaymentsFinishedEvent));
}

void HostInAppPurchase::OnInitializationSucceeded() {
    _state = StoreState::Ready;
    // No list of missing ids is passed on; a caller recognises such an id by getProductInfo
    // returning null.
    onFetchDoneSignal().dispatch(std::nullopt);
}

void HostInAppPurchase::OnInitializationFailed(StoreInitFailure reason) {
    // A failed start is for good; a failed fetch of a started store is not.
    if (_state == StoreState::Starting) {
        // From here on every fetch fails. A failure in the Ready state leaves the state alone, so
        // the next fetch asks the store again.
        _state = StoreState::Failed;
        _failure = std::string(billing::toString(reason));
    }
    onFetchFailedSignal().dispatch(std::string(billing::toString(reason)));
}

bool HostInAppPurchase::makePurchase(const std::string& productId, const std::string& referenceId) {
    const bool initialized = isInitialized();
    if (initialized) {
        _payments->BuyProduct(productId, referenceId);
    }
    // True means that the request was handed to Payments, not that it was paid; the outcome
    // follows through OnPaymentsFinishedEvent.
    return initialized;
}

Ref<IProductInfo> HostInAppPurchase::getProductInfo(const std::string& productId) const {
    if (!isInitialized()) {
        return nullptr;
    }
    const StoreProduct* product = _payments->GetProduct(productId);
    return product ? make<HostProductInfo>(*product) : nullptr;
}

void HostInAppPurchase::restorePurchases() {
    if (isInitialized()) {
        _payments->RestorePurchases();
    }
}

void HostInAppPurchase::confirmPendingProduct(const std::string& storeId) {
    if (!isInitialized()) {
        return;
    }
    // Reports success before the store is told, so the signal is not the store's answer.
    onConsumeSignal().dispatch(true, storeId, std::nullopt);
    _payments->ConfirmPendingProduct(storeId);
}

void HostInAppPurchase::OnPaymentsFinishedEvent(const PaymentResult& result) {
    // Without an initialised store or a known product, the result's own product id stands in,
    // which getProducts makes the same as the store id.
    const StoreProduct* product = _payments->IsInitialized() ? _payments->GetProduct(result.ProductId) : nullptr;
    const std::string storeId = product ? product->definition.storeSpecificId : result.ProductId;
    // The server closed it at the game's login, whose state holds its goods: the player is told, and given nothing.
    if (_rechecked.erase(result.ProductId) > 0 && result.Code == PaymentResult::ResultCode::AlreadyClaimed) {
        // The erase in the condition runs for every result, so a rechecked id is used up by its
        // first outcome. If that outcome is not AlreadyClaimed, it goes on below like any
        // purchase. The callback is empty after `dispose`.
        if (_onGrantedBefore) {
            _onGrantedBefore(storeId);
        }
        return;
    }
    // Only the success signal carries the store id; the other two carry a text.
    if (result.IsSuccess()) {
        onPurchaseSuccessSignal().dispatch(storeId);
    } else if (result.IsCanceled()) {
        onPurchaseUserCanceledSignal().dispatch("User canceled.");
    } else {
        onPurchaseFailedSignal().dispatch(result.toString());
    }
}

} // namespace duzeva::billing
