#include "game/view/dialogs/use/UseItemSliderDialog.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/StaticContext.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/items/ItemDialogViewData.h"
#include "game/view/widgets/ItemCountDisplay.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"

#include <algorithm>
#include <cmath>

namespace duzeva::game {

void UseItemSliderDialog::describe(ClassBuilder<UseItemSliderDialog>& c) {
    c.base<BaseViewController>()
        .view(&UseItemSliderDialog::_view, "useItemSliderScreenView_sliderModelViewXML")
        .component(&UseItemSliderDialog::btnClose, "btnClose")
        .component(&UseItemSliderDialog::btnUse, "btnUse")
        .component(&UseItemSliderDialog::sldAmount, "sldAmount")
        .component(&UseItemSliderDialog::btnPlus, "btnPlus")
        .component(&UseItemSliderDialog::btnMinus, "btnMinus")
        .component(&UseItemSliderDialog::lblItemCountToUse, "lblItemCountToUse")
        .component(&UseItemSliderDialog::imgItem, "imgItem")
        .component(&UseItemSliderDialog::lblCaptionLeft, "lblCaptionLeft")
        .component(&UseItemSliderDialog::lblCaptionProfit, "lblCaptionProfit");
}

void UseItemSliderDialog::created() {
    BaseViewController::created();
    _storageStats = make<ItemCountDisplay>(_view->componentsMap());
    sldAmount->onValueChanged().add(bound(this, &UseItemSliderDialog::onSliderChange));
    btnPlus->onTriggered().add(bound(this, &UseItemSliderDialog::onBtnPlusTriggered));
    btnMinus->onTriggered().add(bound(this, &UseItemSliderDialog::onBtnMinusTriggered));
    btnClose->onTriggered().add(bound(this, &UseItemSliderDialog::close));
    btnUse->onTriggered().add(bound(this, &UseItemSliderDialog::onConfirmTriggerd));
}

void UseItemSliderDialog::init() {
    BaseViewController::init();
    show();
}

void UseItemSliderDialog::show() {
    const ItemDialogViewData* data = viewData();
    if (!data || !data->itemDTO) {
        return;
    }
    const BaseItemDTO& item = *data->itemDTO;
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->loadSkinThumb(imgItem, item.definition());
    }
    lblCaptionLeft->setText(item.localizedName());
    lblCaptionProfit->setText(captionProfit(*data));
    _storageStats->update(item.amountInStorage(), item.amountForGems(), item.excludeFromStorageCapacity);
    const Bounds limits = bounds(*data);
    _maxValue = limits.max;
    _valueStep = limits.step;
    sldAmount->setMin(_maxValue < _valueStep ? 0 : _valueStep);
    sldAmount->setMax(_maxValue);
    sldAmount->setValue(_valueStep);
    onSliderChange();
}

void UseItemSliderDialog::onSliderChange() {
    btnUse->setEnabled(sldAmount->value() > 0);
    setCurrentValue(static_cast<int>(std::trunc(sldAmount->value())));
}

void UseItemSliderDialog::onBtnPlusTriggered() {
    setCurrentValue(_currentValue + _valueStep, true);
}

void UseItemSliderDialog::onBtnMinusTriggered() {
    setCurrentValue(_currentValue - _valueStep, true);
}

void UseItemSliderDialog::setCurrentValue(int newValue, bool updateSlider) {
    // The most is applied last, so that no room at all gives 0 even with a step of 1.
    _currentValue = std::min(_maxValue, std::max(_valueStep, newValue));
    if (updateSlider) {
        const auto listener = bound(this, &UseItemSliderDialog::onSliderChange);
        sldAmount->onValueChanged().remove(listener);
        sldAmount->setValue(_currentValue);
        sldAmount->onValueChanged().add(listener);
    }
    lblItemCountToUse->setText(core::NumberFormatUtil::toInteger(_currentValue));
}

void UseItemSliderDialog::close() {
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

void UseItemSliderDialog::releaseSkins() {
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->releaseSkin(imgItem);
    }
}

void UseItemSliderDialog::deinit() {
    releaseSkins();
    BaseViewController::deinit();
}

void UseItemSliderDialog::destroy() {
    releaseSkins();
    _storageStats = nullptr;
    BaseViewController::destroy();
}

} // namespace duzeva::game
