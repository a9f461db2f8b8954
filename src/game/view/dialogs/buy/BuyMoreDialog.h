#pragma once

#include "game/view/gui/BaseViewController.h"

#include <array>
#include <string>

namespace duzeva::ui {
class IHaveInteraction;
class IHaveProgress;
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class BuyMoreDialogViewData;

/// Lets the player choose how many of one shop item to buy at once: a slider from one to the most that may be
/// bought, plus and minus, and the total price in up to three materials. It answers "yes" with the amount written
/// into the data.
class BuyMoreDialog final : public BaseViewController {
public:
    static void describe(ClassBuilder<BuyMoreDialog>& c);

    /// The view's state by the number of materials in the price.
    static constexpr const char* STATE_ONE_MATERIAL = "default";
    static constexpr const char* STATE_TWO_MATERIALS = "TWO";
    static constexpr const char* STATE_THREE_MATERIALS = "THREE";
    static constexpr std::size_t SHOWN_MATERIALS = 3;

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;

    /// Clamps the amount to one and the maximum, and shows it; `updateSlider` also moves the slider there.
    void setCurrentValue(double newValue, bool updateSlider = false);

private:
    void onSliderChange();
    void onBtnPlusTriggered();
    void onBtnMinusTriggered();
    void onCloseTriggerd();
    void onSellConfirmTriggerd();
    void releaseSkins();
    /// Says what holds the most that may be bought, empty when the opener did not tell.
    std::string limitText() const;

    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveInteraction> btnBuy;
    Ref<ui::IHaveInteraction> btnPlus;
    Ref<ui::IHaveInteraction> btnMinus;
    Ref<ui::IHaveSkin> imgItem;
    Ref<ui::IHaveText> lblItemCountToBuy;
    Ref<ui::IHaveText> lblName;
    Ref<ui::IHaveText> lblProgress;
    Ref<ui::IHaveText> lblLimit;
    Ref<ui::IHaveProgress> sldAmount;
    std::array<Ref<ui::IHaveSkin>, SHOWN_MATERIALS> imgMaterials;
    std::array<Ref<ui::IHaveText>, SHOWN_MATERIALS> lblNumbers;

    int _valueStep = 0;
    double _currentValue = 0;
    double _maxValue = 0;
    Ref<BuyMoreDialogViewData> _viewData;
};

} // namespace duzeva::game
