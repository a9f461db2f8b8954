#pragma once

#include "billing/IInAppPurchaseService.h"
#include "game/model/purchases/IPurchaseService.h"

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace duzeva::core {
class IApplicationContext;
class ILogger;
} // namespace duzeva::core

namespace duzeva::game {

class IConnectionService;
class ICoreConfig;
class IGUIService;
class IPlayerModel;
class IUserInfo;

/// The player as the purchase layer knows them.
class QPYUserData final : public billing::IUserData {
public:
    QPYUserData(std::string playerId, std::string countryCode, std::string sessionToken = {})
        : _playerId(std::move(playerId)),
          _countryCode(std::move(countryCode)),
          _sessionToken(std::move(sessionToken)) {}

    std::string getPlayerId() const override { return _playerId; }
    /// As the game connection sends them.
    std::map<std::string, std::string> getSessionHeaders() const override;
    const std::string& countryCode() const { return _countryCode; }

private:
    std::string _playerId;
    std::string _countryCode;
    std::string _sessionToken;
};

/// The game's side of real-money purchases: keeps the store packages, gets their prices from the store, and turns the
/// purchase layer's signals into `PurchaseServiceEvent`s. It is the only caller of that layer.
class PurchaseService final : public IPurchaseService {
public:
    static void describe(ClassBuilder<PurchaseService>& c);

    PurchaseService();

    /// Sets up the layer of the core configuration and starts it. "PurchaseServiceEvent.INITIALIZED" follows, also
    /// when the build has no layer.
    void initialize() override;

    void addPackage(OrderPackageData* package) override;
    Ref<OrderPackageData> getPackage(const std::string& packageId) const override;

    bool isFetched() const override { return _fetched; }
    void fetchProductsInfo() override;

    bool makePurchase(const std::string& storeId, const std::string& referenceId) override;
    bool waitingToDelivery(OrderPackageData* package) const override;
    void markDelivered(OrderPackageData* package) override;
    bool takeOrder(const std::string& orderId) override;
    bool isOrderTaken(const std::string& orderId) const override { return _takenOrders.contains(orderId); }
    void restoreAllPreviewPurchases() override;
    void onStationPlayable() override;

    /// Lets go of the layer's signals.
    void destroy();

    Ref<core::IApplicationContext> context;
    Ref<ICoreConfig> coreConfig;
    Ref<IUserInfo> userInfo;
    Ref<IPlayerModel> playerModel;
    Ref<IGUIService> guiService;
    Ref<IConnectionService> connectionService;

    /// How long a paid purchase waits for its grant before the server is asked again, and again after as long.
    static constexpr int DELIVERY_WAIT_MS = 15'000;

private:
    void onInitialized();
    void onFetchDone(const billing::UnavailableIds& unavailableIds);
    void onFetchFailed(const std::string& reason);
    void onPurchaseSuccess(const std::string& storeId);
    void onPurchaseUserCanceled(const std::string& message);
    void onPurchaseFailed(const std::string& message);
    void onConsume(bool success, const std::string& storeId, const std::optional<std::string>& error);
    void onQpy(bool success, const std::optional<std::string>& message);
    void waitForDelivery();
    void onDeliveryOverdue();
    void onGrantedBefore(const std::string& storeId);
    /// The first registered package sold under that store id, or null.
    Ref<OrderPackageData> packageOfStoreId(const std::string& storeId) const;

    std::vector<std::string> collectStoreIds() const;
    void copyPrices();
    void dispatchEvent(std::string_view type, bool success, const std::string& storeId = {},
                       const std::string& errorMessage = {});

    Ref<core::ILogger> _logger;
    Ref<billing::IInAppPurchaseService> _inAppPurchase;
    /// In the order of registration.
    std::vector<Ref<OrderPackageData>> _packages;
    std::map<std::string, Ref<OrderPackageData>> _packagesById;
    bool _fetched = false;
    /// Paid for and confirmed by the backend, but not yet granted by the game server.
    std::set<std::string> _consumedStoreIds;
    bool _initFailureShown = false;
    std::set<std::string> _takenOrders;
    int _deliveryTimerId = -1;
};

} // namespace duzeva::game
