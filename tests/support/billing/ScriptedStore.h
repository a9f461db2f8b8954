#pragma once

#include "billing/payments/PaymentsBackend.h"
#include "billing/payments/Store.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace duzeva::billing {

/// A store whose answers the test gives: it records what it is asked, and speaks only when told to.
class ScriptedStore final : public IStore {
public:
    /// What the store offers, by id.
    std::map<std::string, StoreProduct> catalogue;
    /// Paid purchases that were never confirmed: the store reports them again each time it starts.
    std::map<std::string, StorePurchase> pending;

    std::vector<std::string> asked;
    std::vector<std::string> confirmed;
    int restores = 0;

    void offer(const std::string& id, double price, const std::string& formattedPrice);

    void initialize(const std::vector<ProductDefinition>& products, IStoreListener* listener) override;
    void fetchProducts(const std::vector<ProductDefinition>& products) override;
    void purchase(const std::string& productId) override { asked.push_back(productId); }
    void confirmPendingPurchase(const std::string& productId) override;
    void restoreTransactions() override { ++restores; }
    std::string paymentSystemName() const override { return "GP"; }

    /// Starts: offers the products asked for that it has, then reports the unconfirmed purchases.
    void start();
    void failToStart(StoreInitFailure reason);
    void answerFetch();
    /// Takes the money for the oldest purchase asked for.
    void pay();
    void refuse(StorePurchaseFailure reason);
    /// Reports every unconfirmed purchase again, as a restore does.
    void reportPending();

private:
    std::vector<StoreProduct> offered(const std::vector<ProductDefinition>& products) const;

    Weak<IStoreListener> _listener;
    std::vector<ProductDefinition> _starting;
    std::deque<std::vector<ProductDefinition>> _fetches;
    int _transactions = 0;
};

/// A payments backend that answers as the test says, in the order asked.
class ScriptedBackend final : public IPaymentsBackend {
public:
    struct Call {
        std::string action;
        BackendPurchase purchase;
        Handler handler;
    };

    void create(const BackendPurchase& purchase, Handler handler) override;
    void verify(const BackendPurchase& purchase, Handler handler) override;

    /// Answers the oldest waiting call.
    void answer(BackendAnswer::Status status, std::string error = {});
    std::vector<std::string> actions() const;

    std::deque<Call> waiting;
    std::vector<Call> calls;
};

} // namespace duzeva::billing
