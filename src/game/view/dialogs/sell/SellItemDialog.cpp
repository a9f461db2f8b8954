/*
 * Lets the player choose how many copies of a stored item to sell and shows the coins they bring.
 * The amount lives in a StoredItemAmountPicker, which is handed the slider, buttons, labels and
 * image; this class reads it back through currentValue for the price label and for the sale. The
 * picker is made in created, so init and setCurrentValue depend on that having run. Confirming
 * dispatches a StorageEvent and then closes.
 */
#include "game/view/dialogs/sell/SellItemDialog.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/definitions/Definition.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/items/ItemDialogViewData.h"
#include "game/model/storage/StorageEvents.h"
#include "game/view/dialogs/items/StoredItemAmountPicker.h"
#include "game/view/gui/OptionalControls.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"

#include <cmath>

namespace duzeva::game {

// Only the coin label is optional; onAmountChanged tests it for null, and a view without it still
// sells.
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
    // The sell button is shared: the picker receives it as its confirm control, while the click
    // that sells is handled by this dialog through the handler added below.
    _picker = make<StoredItemAmountPicker>(StoredItemAmountPicker::Controls{.slider = sldAmount,
                                                                            .plus = btnPlus,
                                                                            .minus = btnMinus,
                                                                            .confirm = btnSell,
                                                                            .amount = lblItemCountToSell,
                                                                            .image = imgItem,
                                                                            .name = lblCaptionLeft,
                                                                            .caption = lblCaptionProfit},
                                           _view->componentsMap());
    _picker->onAmountChanged.add(bound(this, &SellItemDialog::onAmountChanged));
    btnClose->onTriggered().add(bound(this, &SellItemDialog::onCloseTriggerd));
    btnSell->onTriggered().add(bound(this, &SellItemDialog::onSellConfirmTriggerd));
}

void SellItemDialog::init() {
    BaseViewController::init();
    _viewData = as<SellItemDialogViewData>(data());
    if (!_viewData || !_viewData->itemDTO) {
        return;
    }
    const BaseItemDTO& item = *_viewData->itemDTO;
    // Set before the picker is filled, so that an amount change raised during show is priced for
    // this item and not with the previous price.
    _priceForUnit = item.sellPrice();
    _picker->show(item, item.trainTypeText().value_or(""), _viewData->stepValue, item.amountInStorage());
}

void SellItemDialog::setCurrentValue(int newValue, bool updateSlider) {
    _picker->setCurrentValue(newValue, updateSlider);
}

void SellItemDialog::onAmountChanged() {
    if (lblCoinsCount) {
        // The total is rounded up, not the unit price: 3 copies at 2.5 make 7.5 and show 8, where
        // rounding each unit first would show 9.
        lblCoinsCount->setText(core::NumberFormatUtil::toInteger(std::ceil(_priceForUnit * _picker->currentValue())));
    }
}

void SellItemDialog::onSellConfirmTriggerd() {
    if (!_viewData || !_viewData->itemDTO) {
        return;
    }
    const BaseItemDTO& item = *_viewData->itemDTO;
    // The event names the item by type, definition and owner and carries the count, not the coins
    // shown, so the rounded label plays no part in the sale.
    dispatch(make<StorageEvent>(StorageEvent::SELL_ITEM, item.definition()->objectTypeId(), item.definition()->id(),
                                item.ownerId(), _picker->currentValue()));
    // Closing comes last because it may lead to teardown, and destroy drops the view data that the
    // item reference above points into.
    onCloseTriggerd();
}

void SellItemDialog::onCloseTriggerd() {
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

// Gives back only the image. The picker and its handlers stay, so a later init can show another
// item with them.
void SellItemDialog::deinit() {
    if (_picker) {
        _picker->releaseImage();
    }
    BaseViewController::deinit();
}

void SellItemDialog::destroy() {
    // The test covers a dialog destroyed before created made its picker. The image is released
    // while the picker still exists, and only then is the picker disposed of and dropped.
    if (_picker) {
        _picker->releaseImage();
        _picker->dispose();
        _picker = nullptr;
    }
    _viewData = nullptr;
    BaseViewController::destroy();
}

} // namespace duzeva::game
