#pragma once

#include "billing/payments/Store.h"
#include "runtime/Value.h"

#include <functional>
#include <map>

namespace duzeva::platform {

/// The desktop's store: the game server's stand-in store, reached over HTTP with the logged-in player's session, and
/// the overlay's alert as its purchase sheet. It takes no money. A request that gets no answer is sent again, with
/// the same fields, a few times before it is given up.
class DesktopStore final : public billing::IStore {
public:
    static constexpr const char* PAYMENT_SYSTEM = "DESKTOP";
    /// Sends after the first, when no answer came.
    static constexpr int RESENDS = 3;
    static constexpr int RESEND_DELAY_MS = 2000;
    static constexpr const char* NO_ANSWER = "The store did not answer.";
    static constexpr const char* BUY = "Buy";
    static constexpr const char* CANCEL = "Cancel";

    /// `storeUrl` ends in "/store/"; its actions are posted below it.
    explicit DesktopStore(std::string storeUrl);

    void setSessionHeaders(const std::map<std::string, std::string>& headers) override { _headers = headers; }
    void initialize(const std::vector<billing::ProductDefinition>& products,
                    billing::IStoreListener* listener) override;
    void fetchProducts(const std::vector<billing::ProductDefinition>& products) override;
    /// Asks the player on the overlay first; "Cancel" reports the purchase cancelled.
    void purchase(const std::string& productId) override;
    void confirmPendingPurchase(const std::string& productId) override;
    /// The store's unconfirmed purchases come again.
    void restoreTransactions() override;
    std::string paymentSystemName() const override { return PAYMENT_SYSTEM; }

private:
    using OnAnswer = std::function<void(DesktopStore& store, const Value& data)>;
    /// `message` is the store's refusal, or `NO_ANSWER`.
    using OnFailure = std::function<void(DesktopStore& store, const std::string& message)>;

    void post(const std::string& action, const std::vector<std::pair<std::string, std::string>>& fields,
              OnAnswer onAnswer, OnFailure onFailure, int resendsLeft = RESENDS);
    void askProducts(const std::vector<billing::ProductDefinition>& products, OnAnswer onAnswer, OnFailure onFailure);
    std::vector<billing::StoreProduct> remember(const Value& data);
    void reportPending();
    void buy(const std::string& productId);
    void cancel(const std::string& productId);
    Ref<billing::IStoreListener> listener() const { return _listener.lock(); }

    std::string _storeUrl;
    std::map<std::string, std::string> _headers;
    Weak<billing::IStoreListener> _listener;
    std::map<std::string, billing::StoreProduct> _products;
};

} // namespace duzeva::platform
