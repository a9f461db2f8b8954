#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class IHaveInteraction;
class IHaveProgress;
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class IMaterialsModel;
class ISocialService;
class ITimeService;
class SellMaterialDialogViewData;

/// Sells an amount of one material for gold at its unit price, chosen on a slider whose step grows with the amount
/// held, and then offers to share the sale. The sale leaves as an event; the dialog only ever answers "close".
class SellMaterialDialog final : public BaseViewController {
public:
    static void describe(ClassBuilder<SellMaterialDialog>& c);

    static constexpr const char* STATE_DEFAULT = "default";
    /// The sale is done, and sharing it is offered.
    static constexpr const char* STATE_PUBLISH = "PUBLISH";

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;
    void destroy() override;

private:
    void showData();
    void onSellTriggered();
    void onPublishTriggered();
    void onValueMinus();
    void onValuePlus();
    void onSliderChange();
    void onBtnClose();
    std::string materialName() const;

    Ref<IMaterialsModel> _materialsModel;
    Ref<ISocialService> _socialService;
    Ref<ITimeService> _timeService;

    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveText> lblTotalCount;
    Ref<ui::IHaveSkin> imgItemSmall;
    Ref<ui::IHaveSkin> imgItemIcon;
    Ref<ui::IHaveText> lblCaptionLeft;
    Ref<ui::IHaveInteraction> btnSell;
    Ref<ui::IHaveInteraction> btnPublish;
    Ref<ui::IHaveText> lblItemCountToSell;
    Ref<ui::IHaveText> lblCoinsCount;
    Ref<ui::IHaveText> lblText;
    Ref<ui::IHaveInteraction> btnMinus;
    Ref<ui::IHaveInteraction> btnPlus;
    Ref<ui::IHaveProgress> sldAmount;

    Ref<SellMaterialDialogViewData> _dialogData;
    double _sliderCurrentStep = 0;
    double _sellTimeSec = 0;
};

} // namespace duzeva::game
