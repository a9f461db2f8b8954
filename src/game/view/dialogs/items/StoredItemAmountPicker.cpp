/*
 * Runs the part of a dialog where an amount of a stored item is chosen, on controls that the owner
 * passes in. show() sets the item and the bounds. The slider and the step buttons then lead to
 * setCurrentValue(), which clamps, draws the amount and tells the owner through onAmountChanged.
 * The owner should call releaseImage() before dispose(), which empties the controls.
 */
#include "game/view/dialogs/items/StoredItemAmountPicker.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/StaticContext.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/view/widgets/ItemCountDisplay.h"
#include "ui/base/ControlInterfaces.h"

#include <algorithm>
#include <cmath>

namespace duzeva::game {

StoredItemAmountPicker::StoredItemAmountPicker(Controls controls, const ui::ComponentsMap& components)
    : _controls(std::move(controls)), _storageStats(make<ItemCountDisplay>(components)) {
    _controls.slider->onValueChanged().add(bound(this, &StoredItemAmountPicker::onSliderChange));
    _controls.plus->onTriggered().add(bound(this, &StoredItemAmountPicker::onPlus));
    _controls.minus->onTriggered().add(bound(this, &StoredItemAmountPicker::onMinus));
}

void StoredItemAmountPicker::show(const BaseItemDTO& item, const std::string& caption, int step, int max) {
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->loadSkinThumb(_controls.image, item.definition());
    }
    _controls.name->setText(item.localizedName());
    _controls.caption->setText(caption);
    _storageStats->update(item.amountInStorage(), item.amountForGems(), item.excludeFromStorageCapacity);
    // Both bounds are stored before the slider is touched, because a change of the slider clamps
    // against them.
    _maxValue = max;
    _valueStep = step;
    // With less in stock than one step the slider starts at 0: a step of 5 and a maximum of 3 give
    // a range from 0 to 3, and the amount becomes 3.
    _controls.slider->setMin(_maxValue < _valueStep ? 0 : _valueStep);
    _controls.slider->setMax(_maxValue);
    _controls.slider->setValue(_valueStep);
    onSliderChange();
}

void StoredItemAmountPicker::onSliderChange() {
    _controls.confirm->setEnabled(_controls.slider->value() > 0);
    // The fraction is cut off, so a slider at 7.9 counts as 7.
    setCurrentValue(static_cast<int>(std::trunc(_controls.slider->value())));
}

void StoredItemAmountPicker::onPlus() {
    setCurrentValue(_currentValue + _valueStep, true);
}

void StoredItemAmountPicker::onMinus() {
    setCurrentValue(_currentValue - _valueStep, true);
}

void StoredItemAmountPicker::setCurrentValue(int newValue, bool updateSlider) {
    // The most is applied last, so that no stock at all gives 0 even with a step of 1.
    _currentValue = std::min(_maxValue, std::max(_valueStep, newValue));
    if (updateSlider) {
        // The listener is off during the move, so the amount is set and announced once for each
        // press.
        const auto listener = bound(this, &StoredItemAmountPicker::onSliderChange);
        _controls.slider->onValueChanged().remove(listener);
        _controls.slider->setValue(_currentValue);
        _controls.slider->onValueChanged().add(listener);
    }
    _controls.amount->setText(core::NumberFormatUtil::toInteger(_currentValue));
    // Sent on each call, even when the clamp leaves the amount as it was, and so during show() as
    // well.
    onAmountChanged.dispatch();
}

void StoredItemAmountPicker::releaseImage() {
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->releaseSkin(_controls.image);
    }
}

void StoredItemAmountPicker::dispose() {
    onAmountChanged.removeAll();
    _controls = {};
    _storageStats = nullptr;
    unbindAll();
}

} // namespace duzeva::game
