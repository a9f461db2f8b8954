#pragma once

#include "game/view/gui/BaseViewController.h"
#include "game/view/purchases/IGemsPackageRendererDelegate.h"

namespace duzeva::ui {
class IHaveInteraction;
class ListControl;
} // namespace duzeva::ui

namespace duzeva::game {

class IPlayerModel;
class ListControlArrows;
class MiniGamePanelController;

/// The gem store: the packages of the standing gem offer whose gem product is gems or a subscription, in the offer's
/// order, each with its buy or claim button, and the daily mini-game's bonus below them. Prices come from the store,
/// so the screen asks for them when they are not known yet, and draws its rows again whenever a fetch, a purchase
/// or a subscription changes what they show.
class GemsOfferScreenController final : public BaseViewController, public IGemsPackageRendererDelegate {
public:
    static void describe(ClassBuilder<GemsOfferScreenController>& c);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;
    void destroy() override;

    IPurchaseService* purchases() const override { return purchaseService.get(); }
    ISubscriptionsModel* subscriptions() const override { return subscriptionsModel.get(); }
    ITimeService* clock() const override { return timeService.get(); }
    void onBuyPackage(PackageReference* reference) override;
    void onClaimPackage(PackageReference* reference) override;

    /// The entries that the store shows, in the offer's order.
    std::vector<Ref<PackageReference>> shownPackages() const;

    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::ListControl> listPackages;
    Ref<ui::IHaveInteraction> btnNext;
    Ref<ui::IHaveInteraction> btnPrev;
    Ref<ui::IHaveInteraction> btnEnd;
    Ref<ui::IHaveInteraction> btnBegin;

private:
    void showPackages();
    void onFetchDone(core::DispatcherEvent* event);
    void onPackagesChanged(core::DispatcherEvent* event);
    void onBtnCloseTriggered();

    Ref<IPlayerModel> playerModel;
    Ref<IPurchaseService> purchaseService;
    Ref<ISubscriptionsModel> subscriptionsModel;
    Ref<ITimeService> timeService;
    Ref<ListControlArrows> _arrows;
    Ref<MiniGamePanelController> _miniGame;
};

} // namespace duzeva::game
