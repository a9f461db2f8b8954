#pragma once

#include "billing/signals/SlotSignal.h"
#include "runtime/Object.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace duzeva::billing {

/// The store ids that the store does not offer, when it says so.
using UnavailableIds = std::optional<std::vector<std::string>>;

/// The eight signals through which a purchase layer reports every outcome. Each exists from construction on, and is
/// never replaced.
class IInAppPurchaseServiceDispatcher : public virtual Object {
public:
    /// `init` was called.
    virtual SlotSignal<>& onInitializedSignal() = 0;
    /// The catalogue fetch finished.
    virtual SlotSignal<UnavailableIds>& onFetchDoneSignal() = 0;
    /// The catalogue fetch failed, for the reason given.
    virtual SlotSignal<std::string>& onFetchFailedSignal() = 0;
    /// A purchase of the store id was verified by the payments backend.
    virtual SlotSignal<std::string>& onPurchaseSuccessSignal() = 0;
    virtual SlotSignal<std::string>& onPurchaseUserCanceledSignal() = 0;
    /// A purchase failed for any other reason than the player's own.
    virtual SlotSignal<std::string>& onPurchaseFailedSignal() = 0;
    /// A purchase was confirmed: success, store id, error.
    virtual SlotSignal<bool, std::string, std::optional<std::string>>& onConsumeSignal() = 0;
    /// The outcome of the older payment-service route: success, message.
    virtual SlotSignal<bool, std::optional<std::string>>& onQpy() = 0;
};

/// The price of one store product.
class IProductInfo : public virtual Object {
public:
    virtual double getPriceAmount() const = 0;
    /// With its currency, as the store writes it.
    virtual std::string getFormattedPrice() const = 0;
};

/// Whom the purchases are for.
class IUserData : public virtual Object {
public:
    virtual std::string getPlayerId() const = 0;
    /// The headers of the player's session with the game server. Never log them.
    virtual std::map<std::string, std::string> getSessionHeaders() const { return {}; }
};

/// The narrow way from the game to the store. It deals in store ids only, knows nothing of packages or the game
/// server, and throws nothing: every outcome comes as one of its signals.
class IInAppPurchaseService : public virtual IInAppPurchaseServiceDispatcher {
public:
    /// Raises `onInitializedSignal` at once. The store itself starts with the first `fetch`.
    virtual void init() = 0;
    /// No payment result reaches the signals afterwards.
    virtual void dispose() = 0;
    virtual bool isInitialized() const = 0;
    /// Takes effect only before the first `fetch`.
    virtual void setUserData(IUserData* data) = 0;
    virtual bool needFetch() const = 0;
    /// False when the store is not ready: then no signal follows.
    virtual bool makePurchase(const std::string& productId, const std::string& referenceId) = 0;
    /// Ends in `onFetchDoneSignal` or `onFetchFailedSignal`.
    virtual void fetch(const std::vector<std::string>& storeIds) = 0;
    /// A new object on every call; null when the store is not ready or does not offer the id.
    virtual Ref<IProductInfo> getProductInfo(const std::string& productId) const = 0;
    /// Earlier purchases come back as ordinary outcomes.
    virtual void restorePurchases() = 0;
    virtual void restoreAllPurchases() = 0;
    /// Raises `onConsumeSignal`, then tells the store that the goods were delivered.
    virtual void confirmPendingProduct(const std::string& storeId) = 0;
    /// True when a paid purchase waits in the store until `confirmPendingProduct`.
    virtual bool haveToConfirmManually() const = 0;
    /// Once a game is playable: checks again each purchase that an earlier game saw verified and never confirmed.
    /// One still to be granted comes as an ordinary outcome; one whose goods the game's state already holds is told to
    /// `onGrantedBefore` with its store id, and closed. A layer that keeps nothing across games does nothing.
    virtual void recheckUnfinishedPurchases(const Callback<std::string>& onGrantedBefore) { (void)onGrantedBefore; }
};

/// The store that a purchase belongs to, by the name that the payments backend knows it by.
class QPYPaymentSystem final {
public:
    static const QPYPaymentSystem IOS;
    static const QPYPaymentSystem GOOGLE;
    static const QPYPaymentSystem SAMSUNG;

    /// In the order above.
    static const std::vector<const QPYPaymentSystem*>& values();
    /// "google", "ios" or "samsung"; null for any other platform key.
    static const QPYPaymentSystem* forPlatform(std::string_view platformKey);

    const std::string& getName() const { return _name; }

private:
    explicit QPYPaymentSystem(std::string name) : _name(std::move(name)) {}

    std::string _name;
};

} // namespace duzeva::billing
