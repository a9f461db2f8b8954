#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class IHaveInteraction;
class IHaveProgress;
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class ItemDialogViewData;
class StoredItemAmountPicker;

/// What the use-item and use-wagon dialogs share: one stored item, its storage counts, and an amount picked with a
/// slider and plus and minus buttons between a least amount and a most. The two differ in their bounds, in the
/// caption under the item's name and in what confirming does.
class UseItemSliderDialog : public BaseViewController {
public:
    static void describe(ClassBuilder<UseItemSliderDialog>& c);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;

    /// The amount as it stands: within the bounds, the step below winning over a most below it.
    int currentValue() const;
    /// Clamps the amount to the step and the most, and shows it; `updateSlider` also moves the slider there, without
    /// this dialog hearing the change.
    void setCurrentValue(int newValue, bool updateSlider = false);

protected:
    struct Bounds {
        /// Plus and minus move by it; it is also the least amount where the most allows.
        int step;
        int max;
    };

    /// The dialog's own data, or null when it was opened with another kind.
    virtual ItemDialogViewData* viewData() const = 0;
    virtual Bounds bounds(const ItemDialogViewData& data) const = 0;
    /// The line under the item's name.
    virtual std::string captionProfit(const ItemDialogViewData& data) const = 0;
    virtual void onConfirmTriggerd() = 0;

    void close();

    Ref<ui::IHaveProgress> sldAmount;

private:
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveInteraction> btnUse;
    Ref<ui::IHaveInteraction> btnPlus;
    Ref<ui::IHaveInteraction> btnMinus;
    Ref<ui::IHaveText> lblItemCountToUse;
    Ref<ui::IHaveSkin> imgItem;
    Ref<ui::IHaveText> lblCaptionLeft;
    Ref<ui::IHaveText> lblCaptionProfit;

    Ref<StoredItemAmountPicker> _picker;
};

} // namespace duzeva::game
