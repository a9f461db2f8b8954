#pragma once

#include "billing/payments/PaymentResult.h"
#include "billing/payments/PaymentsBackend.h"
#include "billing/payments/PaymentsConfiguration.h"
#include "billing/payments/Store.h"
#include "core/signals/Signal.h"

#include <deque>
#include <map>
#include <set>

namespace duzeva::core {
class ILogger;
}

namespace duzeva::billing {

class TransactionStorage;

/// Runs purchases between the store and the payments backend: it tells the backend of a purchase, has the store
/// take the money, has the backend check the store's proof, and keeps the purchase until the game confirms that its
/// goods were delivered. A purchase that the end of the program interrupted is finished at the next start.
class Payments final : public IStoreListener {
public:
    /// Starts the store; one of the two callbacks follows once it has answered. Without a backend or storage of the
    /// caller's, it talks to the configured address over HTTP and keeps its records in the preferences.
    Payments(Ref<PaymentsConfiguration> configuration, Callback<> onInitialized, Callback<StoreInitFailure> onFailed,
             Ref<IPaymentsBackend> backend = nullptr, Ref<TransactionStorage> storage = nullptr);

    /// Once for each purchase's outcome. A listener is held once, however often it is added.
    core::Signal1<PaymentResult> OnPaymentFinished;

    bool IsInitialized() const { return _initialized; }
    /// By id or by the store's own id; null, with a warning, while the store is not ready or does not offer it.
    const StoreProduct* GetProduct(const std::string& productId) const;

    /// Asks the store for more products. While the store is not ready, or for no products, it only warns, and
    /// neither callback is called.
    void FetchAdditionalProducts(const std::vector<ProductDefinition>& products, Callback<> onSuccess,
                                 Callback<StoreInitFailure> onFailure);
    /// The outcome comes through `OnPaymentFinished`, at once when the store is not ready or lacks the product. A
    /// product whose purchase is still running is ignored.
    void BuyProduct(const std::string& productId, const std::string& referenceId,
                    const std::string& customPayload = {});
    /// Only the Google and Apple stores restore.
    void RestorePurchases();
    /// The goods were delivered: forgets the purchase and lets the store close it.
    void ConfirmPendingProduct(const std::string& productId);
    /// A new game cannot tell by itself whether its state holds what a purchase that an earlier game saw verified,
    /// and never confirmed, granted: the server grants on the check, and closes the purchase at the next login. So
    /// each is checked again. A purchase still open comes as verified, and the server tells of its grant; one closed
    /// comes as already claimed, its goods in the state. Gives the ids checked again.
    std::vector<std::string> RecheckVerifiedPurchases();

    void onStoreInitialized(const std::vector<StoreProduct>& products) override;
    void onStoreInitializeFailed(StoreInitFailure reason) override;
    void onProductsFetched(const std::vector<StoreProduct>& products) override;
    void onProductsFetchFailed(StoreInitFailure reason) override;
    void onStorePurchasePending(const StorePurchase& purchase) override;
    void onStorePurchaseFailed(const std::string& productId, StorePurchaseFailure reason,
                               const std::string& message) override;

private:
    struct PendingFetch {
        Callback<> onSuccess;
        Callback<StoreInitFailure> onFailure;
    };

    const StoreProduct* findProduct(const std::string& productId) const;
    void addProducts(const std::vector<StoreProduct>& products);
    void onCreated(const std::string& productId, const BackendAnswer& answer);
    void onVerified(const std::string& productId, const std::string& transactionId, const BackendAnswer& answer);
    /// Whether the backend's check of that paid transaction is still awaited: not confirmed, dropped or replaced since.
    bool isUnderCheck(const std::string& productId, const std::string& transactionId) const;
    BackendPurchase backendPurchase(const std::string& productId) const;
    /// Ends a purchase that will not be confirmed.
    void drop(const std::string& productId);
    void finish(const std::string& productId, PaymentResult::ResultCode code, const std::string& error = {});
    void onNoStore();

    Ref<core::ILogger> _logger;
    Ref<PaymentsConfiguration> _configuration;
    Ref<IPaymentsBackend> _backend;
    Ref<TransactionStorage> _storage;
    Callback<> _onInitialized;
    Callback<StoreInitFailure> _onFailed;
    bool _initialized = false;
    std::map<std::string, StoreProduct> _products;
    std::deque<PendingFetch> _pendingFetches;
    /// Running, or paid and waiting for the game's confirmation.
    std::set<std::string> _inProgress;
    /// Bought by the player in this run, as against those that the store brings back.
    std::set<std::string> _startedThisRun;
    /// Verified purchases already reported in this run, so a store that reports one again grants nothing twice.
    std::set<std::string> _reported;
    /// Verified by an earlier game and checked again for this one, which hears of the outcome whatever it is.
    std::set<std::string> _rechecked;
};

} // namespace duzeva::billing
