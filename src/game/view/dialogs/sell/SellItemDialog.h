#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class IHaveInteraction;
class IHaveProgress;
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class SellItemDialogViewData;
class StoredItemAmountPicker;

/// Sells copies of one stored item for gold at its sell price, as many as the player picks on a slider. The sale
/// leaves as an event; the dialog only ever answers "close".
class SellItemDialog final : public BaseViewController {
public:
    static void describe(ClassBuilder<SellItemDialog>& c);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;

    /// Clamps the amount to the step and the stock, and shows it; `updateSlider` also moves the slider there.
    void setCurrentValue(int newValue, bool updateSlider = false);

private:
    void onSellConfirmTriggerd();
    void onAmountChanged();
    void onCloseTriggerd();

    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveInteraction> btnSell;
    Ref<ui::IHaveProgress> sldAmount;
    Ref<ui::IHaveInteraction> btnPlus;
    Ref<ui::IHaveInteraction> btnMinus;
    Ref<ui::IHaveText> lblItemCountToSell;
    Ref<ui::IHaveText> lblCoinsCount;
    Ref<ui::IHaveSkin> imgItem;
    Ref<ui::IHaveText> lblForMaterials;
    Ref<ui::IHaveText> lblCaptionLeft;
    Ref<ui::IHaveText> lblCaptionProfit;

    double _priceForUnit = 0;
    Ref<SellItemDialogViewData> _viewData;
    Ref<StoredItemAmountPicker> _picker;
};

} // namespace duzeva::game
