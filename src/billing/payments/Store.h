#pragma once

#include "runtime/Object.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace duzeva::billing {

enum class ProductType { Consumable, NonConsumable, Subscription };

/// A product as the game asks a store for it.
struct ProductDefinition {
    std::string id;
    /// The store's own name for it; the same as `id` for every product of the game.
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
    bool enabled = true;
};

/// A product as the store offers it, with its price in the player's currency.
struct StoreProduct {
    ProductDefinition definition;
    std::string title;
    std::string description;
    /// With its currency, as the store writes it.
    std::string formattedPrice;
    double price = 0;
    /// ISO 4217.
    std::string currencyCode;
};

/// A purchase that the store took payment for, and holds until the game confirms it.
struct StorePurchase {
    std::string productId;
    std::string transactionId;
    /// The store's proof of payment, for the payments backend to check.
    std::string receipt;
};

/// Why a store could not start.
enum class StoreInitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
std::string_view toString(StoreInitFailure failure);

/// Why a store purchase did not go through.
enum class StorePurchaseFailure { UserCancelled, PaymentDeclined, ProductUnavailable, Unknown };

/// Hears what a store has to say. Every call comes on the main thread, and never from inside the call that caused it.
class IStoreListener : public virtual Object {
public:
    virtual void onStoreInitialized(const std::vector<StoreProduct>& products) = 0;
    virtual void onStoreInitializeFailed(StoreInitFailure reason) = 0;
    virtual void onProductsFetched(const std::vector<StoreProduct>& products) = 0;
    virtual void onProductsFetchFailed(StoreInitFailure reason) = 0;
    /// A purchase is paid for and waits to be confirmed. A store also reports, once it has started, the purchases of
    /// earlier runs that were never confirmed, and those that it restores.
    virtual void onStorePurchasePending(const StorePurchase& purchase) = 0;
    virtual void onStorePurchaseFailed(const std::string& productId, StorePurchaseFailure reason,
                                       const std::string& message) = 0;
};

/// The device's store, narrowed to what the payments need. Our own interface: a platform puts its store behind it,
/// and tests put a scripted one.
class IStore : public virtual Object {
public:
    /// The listener hears the outcome, and every later report.
    virtual void initialize(const std::vector<ProductDefinition>& products, IStoreListener* listener) = 0;
    virtual void fetchProducts(const std::vector<ProductDefinition>& products) = 0;
    virtual void purchase(const std::string& productId) = 0;
    /// The goods were delivered: the store may close the purchase.
    virtual void confirmPendingPurchase(const std::string& productId) = 0;
    /// Earlier purchases come back through `onStorePurchasePending`.
    virtual void restoreTransactions() = 0;
    /// The logged-in player's session, for a store that the game's own server runs; the others ignore it.
    virtual void setSessionHeaders(const std::map<std::string, std::string>& /*headers*/) {}
    /// The name under which the payments backend knows this store: "GP", "IOS", "SG" or "DESKTOP".
    virtual std::string paymentSystemName() const = 0;
};

} // namespace duzeva::billing
