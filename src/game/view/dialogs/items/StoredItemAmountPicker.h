#pragma once

#include "core/signals/Signal.h"
#include "runtime/Object.h"

#include <string>

namespace duzeva::ui {
class ComponentsMap;
class IHaveInteraction;
class IHaveProgress;
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class BaseItemDTO;
class ItemCountDisplay;

/// The part that the dialogs which sell or use copies of a stored item share: the item's picture, name, caption and
/// storage counts, and an amount picked with a slider and plus and minus buttons between a step and a most. The
/// confirm button is enabled while the slider stands above 0; what confirming does stays with the dialog.
class StoredItemAmountPicker final : public Object {
public:
    struct Controls {
        Ref<ui::IHaveProgress> slider;
        Ref<ui::IHaveInteraction> plus;
        Ref<ui::IHaveInteraction> minus;
        Ref<ui::IHaveInteraction> confirm;
        Ref<ui::IHaveText> amount;
        Ref<ui::IHaveSkin> image;
        Ref<ui::IHaveText> name;
        Ref<ui::IHaveText> caption;
    };

    /// `components` are those of the view that holds the controls; the storage counts are bound from them.
    StoredItemAmountPicker(Controls controls, const ui::ComponentsMap& components);

    /// Heard after every change of the amount, whether it came from the slider or from a button.
    core::Signal<> onAmountChanged;

    /// Fills every control from the item, and starts the amount at `step`. Plus and minus move by `step`, which is
    /// also the least amount where `max` allows; a `max` below it gives `max`, so no stock at all gives 0.
    void show(const BaseItemDTO& item, const std::string& caption, int step, int max);

    int currentValue() const { return _currentValue; }
    /// Clamps the amount to the step and the most, and shows it; `updateSlider` also moves the slider there, without
    /// the picker hearing the change.
    void setCurrentValue(int newValue, bool updateSlider = false);

    /// Gives back the item's picture, when its dialog stops showing.
    void releaseImage();
    /// Lets go of the controls' signals; the picker does nothing after it.
    void dispose();

private:
    void onSliderChange();
    void onPlus();
    void onMinus();

    Controls _controls;
    Ref<ItemCountDisplay> _storageStats;
    int _valueStep = 0;
    int _currentValue = 0;
    int _maxValue = 0;
};

} // namespace duzeva::game
