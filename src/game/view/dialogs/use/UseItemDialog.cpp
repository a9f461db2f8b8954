/*
 * Narrows the shared slider dialog to whole flags, counted one by one, and hands the picked amount
 * back through its data. The base class runs the controls and calls the overrides here for the
 * data, the bounds and the caption.
 */
#include "game/view/dialogs/use/UseItemDialog.h"

#include "game/model/gui/ActionResponder.h"
#include "game/model/items/ItemDialogViewData.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "ui/base/ControlInterfaces.h"

namespace duzeva::game {

void UseItemDialog::describe(ClassBuilder<UseItemDialog>& c) {
    c.base<UseItemSliderDialog>();
}

void UseItemDialog::init() {
    // Set before the base's `init`, which asks `viewData()` for it at once and would otherwise
    // find null or older data.
    _viewData = as<UseItemDialogViewData>(data());
    UseItemSliderDialog::init();
}

ItemDialogViewData* UseItemDialog::viewData() const {
    return _viewData;
}

UseItemSliderDialog::Bounds UseItemDialog::bounds(const ItemDialogViewData&) const {
    // Flags go one at a time, whatever step the opener passed.
    return {.step = 1, .max = _viewData->maxAmount};
}

std::string UseItemDialog::captionProfit(const ItemDialogViewData&) const {
    return {};
}

void UseItemDialog::onConfirmTriggerd() {
    if (_viewData) {
        // The slider's value is a fraction, so it is rounded to a whole count: 2.4 gives 2 and 2.5
        // gives 3. It is stored before the answer goes out.
        _viewData->resultValue = toInt(roundHalfUp(sldAmount->value()));
    }
    answer(ActionResponder::ACTION_YES);
}

void UseItemDialog::destroy() {
    _viewData = nullptr;
    UseItemSliderDialog::destroy();
}

} // namespace duzeva::game
