#pragma once

#include "core/context/AsyncCommand.h"
#include "core/context/ICommand.h"

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class ICoreModel;
class IGUIService;
class IPlayerModel;
class IPurchaseService;
class ITimeService;
class ITrackingService;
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

/// Tells the player of a failed purchase, and logs every outcome of the purchase layer.
class PurchaseServiceCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<PurchaseServiceCommand>& c);

    void execute() override;

    Ref<PurchaseServiceEvent> event;

private:
    Ref<IGUIService> _guiService;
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

/// Maps the start of the purchase service, the handling of its outcomes and the package offer's popup.
void registerPurchases(core::IApplicationContext& context);

} // namespace duzeva::game
