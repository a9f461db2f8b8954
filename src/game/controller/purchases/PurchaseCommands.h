#pragma once

#include "core/context/AsyncCommand.h"
#include "core/context/ICommand.h"
#include "core/tasks/ITask.h"

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class ActionResponder;
class IConnectionService;
class ICoreModel;
class IGUIService;
class IMaterialsModel;
class IPlayerModel;
class IPurchaseService;
class ISubscriptionsModel;
class ITimeService;
class ITrackingService;
class PaymentEvent;
class PurchaseServiceEvent;

/// The start-up step that starts the purchase service and asks the store for its prices. Start-up goes on whether or
/// not there is a store.
class InitializePurchaseServiceCommand final : public core::AsyncCommand {
public:
    static void describe(ClassBuilder<InitializePurchaseServiceCommand>& c);

    void execute() override;

private:
    void onInitialized(PurchaseServiceEvent* event);

    Ref<IPurchaseService> _purchaseService;
    Ref<ICoreModel> _coreModel;
};

/// Tells the player of a failed purchase, and logs every outcome of the purchase layer. Once a purchase is consumed,
/// it pings the server, so that the result that grants it comes without waiting for the player's next action.
class PurchaseServiceCommand final : public core::ICommand {
public:
    static constexpr const char* NOT_VERIFIED = "Purchase could not be verified.";

    static void describe(ClassBuilder<PurchaseServiceCommand>& c);

    /// What the player is told of a failure that the purchase layer reports as `errorMessage`: the layer's text form
    /// of a result is for the log, and the player reads that the purchase was not verified or that the service is
    /// unavailable.
    static std::string messageFor(const std::string& errorMessage);

    void execute() override;

    Ref<PurchaseServiceEvent> event;

private:
    Ref<IGUIService> _guiService;
    Ref<IConnectionService> _connectionService;
};

/// Opens the gem store, once the store's prices are known: at once when they are, else behind the progress modal
/// until the fetch is done. A fetch that fails opens nothing.
class OpenGemsOfferCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<OpenGemsOfferCommand>& c);

    void execute() override;

private:
    void onFetchDone(PurchaseServiceEvent* event);
    void show();

    Ref<core::IApplicationContext> _context;
    Ref<IPurchaseService> _purchaseService;
    Ref<IGUIService> _guiService;
    Ref<IPlayerModel> _playerModel;
    Ref<ITrackingService> _trackingService;
    Ref<ActionResponder> _progressModal;
};

/// Buys a store package for real money: the progress modal stays up until the purchase layer reports how the
/// purchase ended, or the package's goods come. Nothing happens while an earlier purchase of the package waits for its
/// goods.
class RequestBuyGemsPackageCommand final : public core::ICommand {
public:
    static constexpr const char* SERVICE_UNAVAILABLE = "Service Unavailable.";

    static void describe(ClassBuilder<RequestBuyGemsPackageCommand>& c);

    void execute() override;

    Ref<PaymentEvent> event;

private:
    void onOutcome(PurchaseServiceEvent* event);
    void listen(bool on);
    void finish();
    std::string offerIdOf(const std::string& packageId) const;

    Ref<core::IApplicationContext> _context;
    Ref<IPurchaseService> _purchaseService;
    Ref<IGUIService> _guiService;
    Ref<IPlayerModel> _playerModel;
    Ref<ITrackingService> _trackingService;
    Ref<ActionResponder> _progressModal;
    std::string _storeId;
};

/// Tells the server that a subscription's reward was claimed.
class ClaimSubscriptionTask final : public core::ITask {
public:
    explicit ClaimSubscriptionTask(std::string definitionId) : _definitionId(std::move(definitionId)) {}

    std::string module() const override { return "subscription"; }
    std::string action() const override { return "claim"; }
    Value params() const override;

private:
    std::string _definitionId;
};

/// Claims the gems of the subscription that a store package sold, when a claim is due: the gems at once, then the
/// server's task.
class ClaimSubscriptionGemsCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ClaimSubscriptionGemsCommand>& c);

    void execute() override;

    Ref<PaymentEvent> event;

private:
    Ref<IPurchaseService> _purchaseService;
    Ref<ISubscriptionsModel> _subscriptionsModel;
    Ref<IMaterialsModel> _materialsModel;
    Ref<ITimeService> _timeService;
    Ref<IConnectionService> _connectionService;
};

/// Opens the popup of the player's current package offer, by its kind, and tells tracking that it was shown.
class ShowPackageOfferCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ShowPackageOfferCommand>& c);

    void execute() override;

private:
    Ref<IPlayerModel> _playerModel;
    Ref<IPurchaseService> _purchaseService;
    Ref<ITimeService> _timeService;
    Ref<ITrackingService> _trackingService;
    Ref<IGUIService> _guiService;
};

/// Maps the start of the purchase service, the handling of its outcomes, the gem store, buying and claiming packages,
/// and the package offer's popup.
void registerPurchases(core::IApplicationContext& context);

} // namespace duzeva::game
