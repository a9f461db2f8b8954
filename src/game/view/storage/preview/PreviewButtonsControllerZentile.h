#pragma once

#include "core/signals/Signal.h"
#include "runtime/Object.h"

namespace duzeva::ui {
class ComponentsMap;
class IBaseControl;
class IHaveInteraction;
class NestedView;
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

class BaseItemDTO;
class IBuyValidationService;
class MaterialsButton;

/// The action area of an item's preview: use and sell for an item from storage, the price for an item in the shop or
/// a notice that its limit is reached, and a lock while a requirement is unmet. It only reports the presses.
class PreviewButtonsControllerZentile final : public virtual Object {
public:
    static void describe(ClassBuilder<PreviewButtonsControllerZentile>& c);

    PreviewButtonsControllerZentile(ui::UIFactory* uiFactory, const ui::ComponentsMap& components,
                                    IBuyValidationService* validationService);

    core::Signal0& onUseTriggered() { return _useBtnTriggered; }
    core::Signal0& onSellTriggered() { return _sellBtnTriggered; }
    core::Signal0& onBuyTriggered() { return _buyBtnTriggered; }

    /// `isInvalid`: a requirement of the item is unmet, so it cannot be bought.
    void update(const BaseItemDTO* data, bool isInvalid);
    /// Takes effect from the next `update` on, for good.
    void hideAllButtons();
    const Ref<MaterialsButton>& buyButton() const { return _btnBuy; }
    /// Lets go of the buttons, whose signals hold it; last, with the preview.
    void dispose() { unbindAll(); }

    Ref<ui::IBaseControl> scButtonsStorage;
    Ref<ui::IHaveInteraction> btnUse;
    Ref<ui::IHaveInteraction> btnSellItem;
    Ref<ui::IBaseControl> scButtonsShop;
    Ref<ui::NestedView> cfcBuyForMaterial;
    Ref<ui::IBaseControl> scLimitReached;
    Ref<ui::IBaseControl> scLocked;

private:
    void updateShopPrices(const BaseItemDTO* data, bool isInvalid);
    void updateStorage(const BaseItemDTO* data);
    void onBtnUseTriggered();
    void onBtnSellItemTriggered();
    void onBtnBuyTriggered();

    Ref<MaterialsButton> _btnBuy;
    Ref<IBuyValidationService> _validationService;
    bool _isAllButtonsHidden = false;
    core::Signal0 _useBtnTriggered;
    core::Signal0 _sellBtnTriggered;
    core::Signal0 _buyBtnTriggered;
};

} // namespace duzeva::game
