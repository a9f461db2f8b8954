#include "game/view/dialogs/sell/SellItemDialog.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/Definition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/items/ItemDialogViewData.h"
#include "game/model/storage/StorageEvents.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/widgets/ItemCountDisplay.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"

#include <algorithm>
#include <cmath>

namespace duzeva::game {

void SellItemDialog::describe(ClassBuilder<SellItemDialog>& c) {
    c.base<BaseViewController>()
        .view(&SellItemDialog::_view, "sellItemSliderScreenView_sliderModelViewXML")
        .component(&SellItemDialog::btnClose, "btnClose")
        .component(&SellItemDialog::btnSell, "btnSell")
        .component(&SellItemDialog::sldAmount, "sldAmount")
        .component(&SellItemDialog::btnPlus, "btnPlus")
        .component(&SellItemDialog::btnMinus, "btnMinus")
        .component(&SellItemDialog::lblItemCountToSell, "lblItemCountToSell")
        .component(&SellItemDialog::lblCoinsCount, "lblCoinsCount")
        .component(&SellItemDialog::imgItem, "imgItem")
        .component(&SellItemDialog::lblForMaterials, "lblForMaterials")
        .component(&SellItemDialog::lblCaptionLeft, "lblCaptionLeft")
        .component(&SellItemDialog::lblCaptionProfit, "lblCaptionProfit")
        .extension(OptionalControls{{"lblCoinsCount"}});
}

void SellItemDialog::created() {
    BaseViewController::created();
    _storageStats = make<ItemCountDisplay>(_view->componentsMap());
    sldAmount->onValueChanged().add(bound(this, &SellItemDialog::onSliderChange));
    btnPlus->onTriggered().add(bound(this, &SellItemDialog::onBtnPlusTriggered));
    btnMinus->onTriggered().add(bound(this, &SellItemDialog::onBtnMinusTriggered));
    btnClose->onTriggered().add(bound(this, &SellItemDialog::onCloseTriggerd));
    btnSell->onTriggered().add(bound(this, &SellItemDialog::onSellConfirmTriggerd));
}

void SellItemDialog::init() {
    BaseViewController::init();
    _viewData = as<SellItemDialogViewData>(data());
    show();
}

void SellItemDialog::show() {
    if (!_viewData || !_viewData->itemDTO) {
        return;
    }
    const BaseItemDTO& item = *_viewData->itemDTO;
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->loadSkinThumb(imgItem, item.definition());
    }
    lblCaptionLeft->setText(item.localizedName());
    lblCaptionProfit->setText(item.trainTypeText().value_or(""));
    _storageStats->update(item.amountInStorage(), item.amountForGems(), item.excludeFromStorageCapacity);
    _maxValue = item.amountInStorage();
    _priceForUnit = item.sellPrice();
    _valueStep = _viewData->stepValue;
    sldAmount->setMin(_maxValue < _valueStep ? 0 : _valueStep);
    sldAmount->setMax(_maxValue);
    sldAmount->setValue(_valueStep);
    onSliderChange();
}

void SellItemDialog::onSliderChange() {
    btnSell->setEnabled(sldAmount->value() > 0);
    setCurrentValue(sldAmount->value());
}

void SellItemDialog::onBtnPlusTriggered() {
    setCurrentValue(_currentValue + _valueStep, true);
}

void SellItemDialog::onBtnMinusTriggered() {
    setCurrentValue(_currentValue - _valueStep, true);
}

void SellItemDialog::setCurrentValue(double newValue, bool updateSlider) {
    // The stock is applied last, so that an empty storage gives 0 even with a step of 1.
    _currentValue = std::min(_maxValue, std::max<double>(_valueStep, newValue));
    if (updateSlider) {
        const auto listener = bound(this, &SellItemDialog::onSliderChange);
        sldAmount->onValueChanged().remove(listener);
        sldAmount->setValue(_currentValue);
        sldAmount->onValueChanged().add(listener);
    }
    lblItemCountToSell->setText(core::NumberFormatUtil::toInteger(_currentValue));
    if (lblCoinsCount) {
        lblCoinsCount->setText(core::NumberFormatUtil::toInteger(std::ceil(_priceForUnit * _currentValue)));
    }
}

void SellItemDialog::onSellConfirmTriggerd() {
    if (!_viewData || !_viewData->itemDTO) {
        return;
    }
    const BaseItemDTO& item = *_viewData->itemDTO;
    dispatch(make<StorageEvent>(StorageEvent::SELL_ITEM, item.definition()->objectTypeId(), item.definition()->id(),
                                item.ownerId(), _currentValue));
    onCloseTriggerd();
}

void SellItemDialog::onCloseTriggerd() {
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

void SellItemDialog::releaseSkins() {
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->releaseSkin(imgItem);
    }
}

void SellItemDialog::deinit() {
    releaseSkins();
    BaseViewController::deinit();
}

void SellItemDialog::destroy() {
    releaseSkins();
    _viewData = nullptr;
    _storageStats = nullptr;
    BaseViewController::destroy();
}

} // namespace duzeva::game
