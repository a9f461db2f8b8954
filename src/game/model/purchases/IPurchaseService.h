#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

class OrderPackageData;

/// Sells store packages for real money. Outcomes are announced as `PurchaseServiceEvent`s.
class IPurchaseService : public virtual Object {
public:
    /// Starts the store.
    virtual void initialize() = 0;

    /// Does nothing when a package of that id is registered already.
    virtual void addPackage(OrderPackageData* package) = 0;
    /// Null when none of that id is registered.
    virtual Ref<OrderPackageData> getPackage(const std::string& packageId) const = 0;

    /// Whether the store has been asked for the price of every registered package.
    virtual bool isFetched() const = 0;
    virtual void fetchProductsInfo() = 0;

    /// False when the store is not ready.
    virtual bool makePurchase(const std::string& storeId, const std::string& referenceId) = 0;
    /// The package has been paid for, and the server has yet to grant it.
    virtual bool waitingToDelivery(OrderPackageData* package) const = 0;
    virtual void markDelivered(OrderPackageData* package) = 0;
    /// Marks the order of that id as granted, as its goods are given. False when it was granted before in this run:
    /// the server may tell of a grant more than once. By default every order is new.
    virtual bool takeOrder(const std::string& orderId) {
        (void)orderId;
        return true;
    }
    /// Whether the goods of the order of that id have been given in this run.
    virtual bool isOrderTaken(const std::string& orderId) const {
        (void)orderId;
        return false;
    }
    virtual void restoreAllPreviewPurchases() = 0;
    /// The station is playable: a purchase that the last game left unfinished may now be finished, and the player
    /// told of it.
    virtual void onStationPlayable() {}
};

} // namespace duzeva::game
