#pragma once

#include "billing/IInAppPurchaseService.h"
#include "billing/PurchaseSignals.h"
#include "billing/payments/PaymentResult.h"
#include "billing/payments/Store.h"

#include <map>
#include <set>

namespace duzeva::billing {

class IPaymentsBackend;
class Payments;
class PaymentsConfiguration;
class TransactionStorage;

/// The price and texts of one store product, as the store gave them when it was asked.
class HostProductInfo final : public IProductInfo {
public:
    explicit HostProductInfo(const StoreProduct& product);

    double getPriceAmount() const override { return _priceAmount; }
    std::string getFormattedPrice() const override { return _formattedPrice; }

private:
    std::string _storeId;
    std::string _title;
    std::string _desc;
    std::string _formattedPrice;
    double _priceAmount;
    std::string _currencyCode;
};

/// The purchase layer of a device with a store. The store starts with the first `fetch`.
class HostInAppPurchase final : public IInAppPurchaseService, public PurchaseSignals {
public:
    /// The payment system is taken from the store itself. Without a store, the first fetch fails. A backend and
    /// storage of the caller's replace the HTTP backend and the preferences.
    HostInAppPurchase(std::string qpyApiUrl, const QPYPaymentSystem* qpyPaymentSystem, Ref<IStore> store = nullptr,
                      Ref<IPaymentsBackend> backend = nullptr, Ref<TransactionStorage> storage = nullptr);

    /// Each game calls it once.
    void init() override;
    void dispose() override;
    bool isInitialized() const override;
    void setUserData(IUserData* data) override;
    bool needFetch() const override { return true; }
    bool makePurchase(const std::string& productId, const std::string& referenceId) override;
    /// Every call ends in `onFetchDoneSignal` or `onFetchFailedSignal`: a call while the store is starting ends with
    /// that start.
    void fetch(const std::vector<std::string>& storeIds) override;
    Ref<IProductInfo> getProductInfo(const std::string& productId) const override;
    void restorePurchases() override;
    void restoreAllPurchases() override {}
    void confirmPendingProduct(const std::string& storeId) override;
    bool haveToConfirmManually() const override { return true; }
    void recheckUnfinishedPurchases(const Callback<std::string>& onGrantedBefore) override;

private:
    enum class StoreState { NotStarted, Starting, Ready, Failed };

    std::map<std::string, std::string> getHeaders() const { return _headers; }
    static std::vector<ProductDefinition> getProducts(const std::vector<std::string>& storeIds);
    void OnInitializationSucceeded();
    void OnInitializationFailed(StoreInitFailure reason);
    void OnPaymentsFinishedEvent(const PaymentResult& result);

    Ref<Payments> _payments;
    std::string _playerId;
    std::string _qpyApiUrl;
    Ref<PaymentsConfiguration> _configuration;
    std::map<std::string, std::string> _headers;
    Ref<IStore> _store;
    Ref<IPaymentsBackend> _backend;
    Ref<TransactionStorage> _storage;
    StoreState _state = StoreState::NotStarted;
    /// The products checked again for this game, and whom to tell of those granted before it.
    std::set<std::string> _rechecked;
    Callback<std::string> _onGrantedBefore;
    std::string _failure;
};

} // namespace duzeva::billing
