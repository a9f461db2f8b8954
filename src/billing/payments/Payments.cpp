/*
 * Takes each purchase through a stored record that goes from Created to Paid to Verified, and is
 * removed when the purchase is confirmed, refused or failed. Calls from the game and events from
 * the store change that record and the in-memory sets together, and the backend's answers come
 * back through onCreated and onVerified. Records and sets are keyed by the product's own id, so
 * the store's id is translated first wherever the product is known. The record lasts beyond the
 * run while the sets start empty, and that difference is how an interrupted purchase is
 * recognised.
 */
#include "billing/payments/Payments.h"

#include "billing/payments/TransactionStorage.h"
#include "core/log/Logger.h"
#include "core/time/TimeUtils.h"

#include <algorithm>

namespace duzeva::billing {

using Code = PaymentResult::ResultCode;

namespace {

// The switch has no default, so a compiler can warn when a new reason is not handled; a value
// outside the cases also ends as Unknown.
Code codeOf(StorePurchaseFailure reason) {
    switch (reason) {
    case StorePurchaseFailure::UserCancelled:
        return Code::UserCancelled;
    case StorePurchaseFailure::PaymentDeclined:
        return Code::PaymentDeclined;
    case StorePurchaseFailure::ProductUnavailable:
        return Code::ProductUnavailable;
    case StorePurchaseFailure::Unknown:
        break;
    }
    return Code::Unknown;
}

} // namespace

// Members are initialised in the order the class declares them, so _configuration is already set
// when the fallback backend reads its address, headers and timeout from it. The parameter itself
// has been moved from by then.
Payments::Payments(Ref<PaymentsConfiguration> configuration, Callback<> onInitialized,
                   Callback<StoreInitFailure> onFailed, Ref<IPaymentsBackend> backend, Ref<TransactionStorage> storage)
    : _logger(core::Logger::getLogger("Payments")),
      _configuration(std::move(configuration)),
      _backend(backend ? std::move(backend)
                       : Ref<IPaymentsBackend>(make<HttpPaymentsBackend>(_configuration->consumablesApiUrl(),
                                                                         _configuration->headers(),
                                                                         _configuration->requestTimeout()))),
      _storage(storage ? std::move(storage) : make<TransactionStorage>()),
      _onInitialized(std::move(onInitialized)),
      _onFailed(std::move(onFailed)) {
    // The host's online services would start here when asked for; ours need no start.
    if (!_configuration->store()) {
        // The outcome never arrives from inside the constructor, as with a real store.
        core::TimeUtils::onNextFrame(bound(this, &Payments::onNoStore));
        return;
    }
    _configuration->store()->initialize(_configuration->products(), this);
}

void Payments::onNoStore() {
    onStoreInitializeFailed(StoreInitFailure::PurchasingUnavailable);
}

void Payments::onStoreInitialized(const std::vector<StoreProduct>& products) {
    // The flag and the products are set before the callback, so the game can call GetProduct or
    // BuyProduct from inside it.
    _initialized = true;
    addProducts(products);
    _onInitialized();
}

void Payments::onStoreInitializeFailed(StoreInitFailure reason) {
    _logger->warn("The store did not start: {0}", {std::string(billing::toString(reason))});
    _onFailed(reason);
}

void Payments::addProducts(const std::vector<StoreProduct>& products) {
    for (const StoreProduct& product : products) {
        // A product that arrives again replaces the earlier entry in place, so a pointer given out
        // by findProduct stays valid but shows the new data.
        _products[product.definition.id] = product;
    }
}

const StoreProduct* Payments::findProduct(const std::string& productId) const {
    // The product's own id wins; only when no key matches are the store's ids searched one by one.
    if (const auto found = _products.find(productId); found != _products.end()) {
        return &found->second;
    }
    for (const auto& [id, product] : _products) {
        if (product.definition.storeSpecificId == productId) {
            return &product;
        }
    }
    return nullptr;
}

const StoreProduct* Payments::GetProduct(const std::string& productId) const {
    const StoreProduct* product = _initialized ? findProduct(productId) : nullptr;
    if (!product) {
        _logger->warn("No store product {0}", {productId});
    }
    return product;
}

void Payments::FetchAdditionalProducts(const std::vector<ProductDefinition>& products, Callback<> onSuccess,
                                       Callback<StoreInitFailure> onFailure) {
    if (!_initialized || products.empty()) {
        _logger->warn("Products cannot be fetched now: the store is not ready, or none were asked for.");
        return;
    }
    // Queued before the store is asked, so that an answer arriving during the call already finds
    // its callbacks. Answers carry no request id and are matched to fetches in the order of
    // asking.
    _pendingFetches.push_back({std::move(onSuccess), std::move(onFailure)});
    _configuration->store()->fetchProducts(products);
}

void Payments::onProductsFetched(const std::vector<StoreProduct>& products) {
    addProducts(products);
    if (_pendingFetches.empty()) {
        return;
    }
    // Copied and taken off the queue before the callback runs, so a callback that starts another
    // fetch does not disturb the front entry.
    const PendingFetch fetch = _pendingFetches.front();
    _pendingFetches.pop_front();
    fetch.onSuccess();
}

void Payments::onProductsFetchFailed(StoreInitFailure reason) {
    if (_pendingFetches.empty()) {
        return;
    }
    const PendingFetch fetch = _pendingFetches.front();
    _pendingFetches.pop_front();
    fetch.onFailure(reason);
}

void Payments::BuyProduct(const std::string& productId, const std::string& referenceId, const std::string&) {
    if (!_initialized) {
        finish(productId, Code::PurchasingUnavailable, "The store is not ready.");
        return;
    }
    const StoreProduct* product = GetProduct(productId);
    if (!product) {
        finish(productId, Code::ProductUnavailable, "The store does not offer this product.");
        return;
    }
    if (referenceId.empty()) {
        _logger->warn("Purchase of {0} without a reference id", {productId});
    }
    const std::string id = product->definition.id;
    // This also covers a purchase that is verified but not yet confirmed: the product can be
    // bought again only after ConfirmPendingProduct has dropped it.
    if (_inProgress.contains(id)) {
        return;
    }
    _inProgress.insert(id);
    _startedThisRun.insert(id);
    // Must come before the backend call, because backendPurchase reads the reference id back from
    // this record.
    _storage->put({id, referenceId, {}, {}, StoredTransaction::State::Created});
    // A subscription goes straight to the store without being announced to the backend; its
    // payment is still verified in onStorePurchasePending.
    if (product->definition.type == ProductType::Subscription) {
        _configuration->store()->purchase(id);
        return;
    }
    // The answer may come after this object is gone, so the handler holds it weakly and then does
    // nothing.
    const Weak<Payments> self = this;
    _backend->create(backendPurchase(id), [self, id](const BackendAnswer& answer) {
        if (const Ref<Payments> payments = self.lock()) {
            payments->onCreated(id, answer);
        }
    });
}

void Payments::onCreated(const std::string& productId, const BackendAnswer& answer) {
    // The store has not been asked yet, so ending here takes no money. Refused and AlreadyClaimed
    // both come out as Unknown.
    if (answer.status != BackendAnswer::Status::Accepted) {
        drop(productId);
        finish(productId,
               answer.status == BackendAnswer::Status::Unreachable ? Code::BackendUnavailable : Code::Unknown,
               answer.error);
        return;
    }
    _configuration->store()->purchase(productId);
}

void Payments::onStorePurchasePending(const StorePurchase& purchase) {
    const StoreProduct* product = findProduct(purchase.productId);
    const std::string id = product ? product->definition.id : purchase.productId;
    std::optional<StoredTransaction> stored = _storage->get(id);
    if (stored && stored->state == StoredTransaction::State::Verified) {
        // Verified in an earlier run and never confirmed: the game grants it once more, and then confirms it.
        if (_reported.insert(id).second) {
            // Puts the purchase back among the running ones, which blocks a second purchase until
            // it is confirmed and lets RecheckVerifiedPurchases find it.
            _inProgress.insert(id);
            finish(id, Code::PaymentVerified);
        }
        return;
    }
    // A check is already running, so a repeated report starts no second one. After a restart
    // _inProgress is empty, so the same Paid record passes this test and is verified again.
    if (_inProgress.contains(id) && stored && stored->state == StoredTransaction::State::Paid) {
        return;
    }
    // A purchase the store brings without a record gets a new one with an empty reference id.
    StoredTransaction transaction = stored.value_or(StoredTransaction{id, {}, {}, {}, {}});
    transaction.transactionId = purchase.transactionId;
    transaction.receipt = purchase.receipt;
    transaction.state = StoredTransaction::State::Paid;
    // Saved before verify, since backendPurchase takes the transaction id and receipt from
    // storage.
    _storage->put(transaction);
    _inProgress.insert(id);
    const Weak<Payments> self = this;
    _backend->verify(backendPurchase(id), [self, id, checked = purchase.transactionId](const BackendAnswer& answer) {
        if (const Ref<Payments> payments = self.lock()) {
            payments->onVerified(id, checked, answer);
        }
    });
}

bool Payments::isUnderCheck(const std::string& productId, const std::string& transactionId) const {
    const std::optional<StoredTransaction> stored = _storage->get(productId);
    // If T1 was confirmed and a new purchase has stored T2, a late answer for T1 fails on the id;
    // an answer after Verified fails on the state.
    return _inProgress.contains(productId) && stored && stored->state == StoredTransaction::State::Paid &&
           stored->transactionId == transactionId;
}

void Payments::onVerified(const std::string& productId, const std::string& transactionId, const BackendAnswer& answer) {
    // The game server's grant may reach the game before the check's answer, which was lost and asked again; the game
    // then confirmed the purchase, and may have begun another of the product. This answer tells of neither.
    if (!isUnderCheck(productId, transactionId)) {
        _logger->info("The check of {0} was answered after the purchase was settled", {productId});
        return;
    }
    // A purchase of this run, or one that an earlier game left, is told to the game whatever its outcome.
    const bool rechecked = _rechecked.erase(productId) > 0;
    // This decides whether a failed or already claimed check is reported. An accepted one is
    // reported in any case.
    const bool startedNow = _startedThisRun.contains(productId) || rechecked;
    if (rechecked && answer.status == BackendAnswer::Status::Unreachable) {
        // It was verified once, so it stays so, and the next game asks again.
        StoredTransaction transaction = _storage->get(productId).value_or(StoredTransaction{productId});
        // RecheckVerifiedPurchases passes over records that are not Verified, so one left as Paid
        // would not be asked about again there.
        transaction.state = StoredTransaction::State::Verified;
        _storage->put(transaction);
        _logger->warn("Purchase of {0} could not be checked again: {1}", {productId, answer.error});
        return;
    }
    switch (answer.status) {
    case BackendAnswer::Status::Accepted: {
        StoredTransaction transaction = _storage->get(productId).value_or(StoredTransaction{productId});
        transaction.state = StoredTransaction::State::Verified;
        _storage->put(transaction);
        // Record and mark are set before finish, because a listener may confirm at once; setting
        // them afterwards would bring back what the confirmation had just removed.
        _reported.insert(productId);
        finish(productId, Code::PaymentVerified);
        return;
    }
    case BackendAnswer::Status::AlreadyClaimed:
        // Granted before: nothing more to give, so the store may close it.
        _configuration->store()->confirmPendingPurchase(productId);
        drop(productId);
        if (startedNow) {
            finish(productId, Code::AlreadyClaimed, answer.error);
        }
        return;
    case BackendAnswer::Status::Refused:
        drop(productId);
        break;
    case BackendAnswer::Status::Unreachable:
        // Kept as paid, so that the next start asks the backend again.
        _inProgress.erase(productId);
        // startedNow was read earlier, so this outcome is still reported. With the product out of
        // _inProgress, another report from the store passes the repeat test and starts a new
        // check.
        _startedThisRun.erase(productId);
        break;
    }
    // Only Refused and Unreachable get here; the other answers have returned.
    _logger->warn("Purchase of {0} not verified: {1}", {productId, answer.error});
    if (startedNow) {
        finish(productId,
               answer.status == BackendAnswer::Status::Unreachable ? Code::BackendUnavailable
                                                                   : Code::VerificationFailed,
               answer.error);
    }
}

void Payments::onStorePurchaseFailed(const std::string& productId, StorePurchaseFailure reason,
                                     const std::string& message) {
    const StoreProduct* product = findProduct(productId);
    const std::string id = product ? product->definition.id : productId;
    // Dropped before the outcome is sent, so a listener can start the purchase again right away.
    drop(id);
    finish(id, codeOf(reason), message);
}

void Payments::RestorePurchases() {
    if (!_initialized) {
        _logger->warn("Purchases cannot be restored before the store is ready.");
        return;
    }
    const std::string& system = _configuration->paymentSystem();
    if (system == "GP" || system == "IOS") {
        _configuration->store()->restoreTransactions();
    }
}

void Payments::ConfirmPendingProduct(const std::string& productId) {
    const StoreProduct* product = _initialized ? findProduct(productId) : nullptr;
    if (!product) {
        _logger->warn("Cannot confirm {0}: the store does not offer it", {productId});
        return;
    }
    const std::string id = product->definition.id;
    // Once dropped, a check still awaiting its answer no longer counts as under check, and
    // onVerified ignores it.
    drop(id);
    _reported.erase(id);
    _configuration->store()->confirmPendingPurchase(id);
    _logger->info("Payment of {0} confirmed", {id});
}

std::vector<std::string> Payments::RecheckVerifiedPurchases() {
    std::vector<std::string> rechecked;
    // Walks a copy, so a change to _inProgress during the loop cannot invalidate the iteration.
    for (const std::string& id : std::vector<std::string>(_inProgress.begin(), _inProgress.end())) {
        std::optional<StoredTransaction> stored = _storage->get(id);
        // Created and Paid purchases are skipped, as their own outcome is still to come.
        if (!stored || stored->state != StoredTransaction::State::Verified) {
            continue;
        }
        // Back to paid, so that the answer is taken as the answer of a check still awaited.
        stored->state = StoredTransaction::State::Paid;
        _storage->put(*stored);
        // If this check gets no answer, the record returns to Verified, and a later report from
        // the store can then reach the new game once.
        _reported.erase(id);
        _rechecked.insert(id);
        rechecked.push_back(id);
        const Weak<Payments> self = this;
        _backend->verify(backendPurchase(id), [self, id, checked = stored->transactionId](const BackendAnswer& answer) {
            if (const Ref<Payments> payments = self.lock()) {
                payments->onVerified(id, checked, answer);
            }
        });
    }
    return rechecked;
}

// Leaves _reported alone; ConfirmPendingProduct clears that mark itself.
void Payments::drop(const std::string& productId) {
    _inProgress.erase(productId);
    _rechecked.erase(productId);
    _startedThisRun.erase(productId);
    _storage->remove(productId);
}

BackendPurchase Payments::backendPurchase(const std::string& productId) const {
    // Before payment the transaction id and receipt are still empty; without a record the
    // reference id is too.
    const StoredTransaction stored = _storage->get(productId).value_or(StoredTransaction{productId});
    return {_configuration->playerId(),
            _configuration->paymentSystem(),
            productId,
            stored.referenceId,
            stored.transactionId,
            stored.receipt};
}

// Callers settle the record and the sets first, since listeners may call back into this object.
void Payments::finish(const std::string& productId, Code code, const std::string& error) {
    OnPaymentFinished.dispatch(PaymentResult{productId, code, error});
}

} // namespace duzeva::billing
