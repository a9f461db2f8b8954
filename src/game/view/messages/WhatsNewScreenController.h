#pragma once

#include "core/signals/Signal.h"
#include "game/view/gui/BaseViewController.h"
#include "game/view/shop/IShopItemRendererViewDelegateZentile.h"

#include <vector>

namespace duzeva::core {
class DispatcherEvent;
}

namespace duzeva::ui {
class IHaveInteraction;
class ListControl;
} // namespace duzeva::ui

namespace duzeva::game {

class BaseItemDTO;
class IBuyValidationService;
class IDefinitionsDatabase;
class IExtensionsModel;
class IStationModel;
class IStorageModel;
class ListControlArrows;
class WhatsNewService;

/// What is new in the shop: its items as shop tiles, a page at a time, to be bought on the spot into storage.
class WhatsNewScreenController final : public BaseViewController, public IShopItemRendererViewDelegateZentile {
public:
    static void describe(ClassBuilder<WhatsNewScreenController>& c);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;
    void destroy() override;

    ui::UIFactory* uiFactory() const override { return BaseViewController::uiFactory(); }
    core::Signal1<std::string>& onUpdatedSignal() override { return _onUpdatedSignal; }
    void onItemBuyTriggered(BaseItemDTO* itemDto) override;
    void onItemThumbTriggered(BaseItemDTO*) override {}
    void onItemDisplayed(BaseItemDTO*) override {}
    IBuyValidationService* validationService() const override { return _validationService.get(); }

private:
    void onPurchased(core::DispatcherEvent* event);
    void onBtnCloseTriggered();
    void updateView();
    void showPurchaseAnimation(const std::string& priceId);
    /// Every tile takes its item again with fresh storage counts; the one of `stampedPriceId` also stamps.
    void redrawTiles(const std::string& stampedPriceId);
    std::vector<Ref<BaseItemDTO>> items() const;

    Ref<IBuyValidationService> _validationService;
    Ref<IDefinitionsDatabase> definitionsDatabase;
    Ref<IExtensionsModel> extensionsModel;
    Ref<IStorageModel> storageModel;
    Ref<IStationModel> stationModel;
    Ref<WhatsNewService> whatsNewService;

    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::ListControl> listItems;
    Ref<ui::IHaveInteraction> btnBegin;
    Ref<ui::IHaveInteraction> btnEnd;
    Ref<ui::IHaveInteraction> btnNext;
    Ref<ui::IHaveInteraction> btnPrev;

    core::Signal1<std::string> _onUpdatedSignal;
    Ref<ListControlArrows> _arrows;
};

} // namespace duzeva::game
