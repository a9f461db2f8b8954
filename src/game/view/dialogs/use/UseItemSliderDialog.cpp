/*
 * Runs an amount picker over one stored item and leaves the item's data, bounds, caption and
 * confirmation to its subclasses. `created` gives the bound controls to a
 * `StoredItemAmountPicker`, and `init` asks the subclass's hooks for what the picker is to show.
 * From then on the amount lives in the picker, and this class only forwards to it. A subclass must
 * have its data ready before it calls this `init`.
 */
#include "game/view/dialogs/use/UseItemSliderDialog.h"

#include "game/model/gui/ActionResponder.h"
#include "game/model/items/ItemDialogViewData.h"
#include "game/view/dialogs/items/StoredItemAmountPicker.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"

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
    // The picker needs the bound controls and the view's component map, so it is made here rather
    // than in a constructor. It gets `btnUse` as well, while the click itself is handled by this
    // dialog.
    _picker = make<StoredItemAmountPicker>(StoredItemAmountPicker::Controls{.slider = sldAmount,
                                                                            .plus = btnPlus,
                                                                            .minus = btnMinus,
                                                                            .confirm = btnUse,
                                                                            .amount = lblItemCountToUse,
                                                                            .image = imgItem,
                                                                            .name = lblCaptionLeft,
                                                                            .caption = lblCaptionProfit},
                                           _view->componentsMap());
    btnClose->onTriggered().add(bound(this, &UseItemSliderDialog::close));
    // The handler is virtual, so the click reaches the subclass's override.
    btnUse->onTriggered().add(bound(this, &UseItemSliderDialog::onConfirmTriggerd));
}

void UseItemSliderDialog::init() {
    BaseViewController::init();
    const ItemDialogViewData* data = viewData();
    // The hooks below are called only after this test, so `bounds` and `captionProfit` may rely on
    // non-null data with an item in it.
    if (!data || !data->itemDTO) {
        return;
    }
    const Bounds limits = bounds(*data);
    _picker->show(*data->itemDTO, captionProfit(*data), limits.step, limits.max);
}

// Needs the picker, so it may be called only after `created` and before `destroy`.
int UseItemSliderDialog::currentValue() const {
    return _picker->currentValue();
}

void UseItemSliderDialog::setCurrentValue(int newValue, bool updateSlider) {
    _picker->setCurrentValue(newValue, updateSlider);
}

void UseItemSliderDialog::close() {
    // There may be no responder to tell, in which case closing does nothing.
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

void UseItemSliderDialog::deinit() {
    // The image is let go whenever the dialog is put away, while the picker itself stays for the
    // next showing.
    if (_picker) {
        _picker->releaseImage();
    }
    BaseViewController::deinit();
}

void UseItemSliderDialog::destroy() {
    if (_picker) {
        // Released here too, so that the image does not depend on `deinit` having run. The picker
        // is disposed of before its reference is dropped, and the base's cleanup comes last.
        _picker->releaseImage();
        _picker->dispose();
        _picker = nullptr;
    }
    BaseViewController::destroy();
}

} // namespace duzeva::game
