/*
 * Turns a picked amount into a list of that many wagons and opens the train assembly with it. The
 * shared slider dialog supplies the controls and the amount, and the overrides here supply the
 * bounds and the caption. Confirming closes the dialog first and dispatches the event afterwards.
 */
#include "game/view/dialogs/use/UseWagonDialog.h"

#include "game/definitions/TrainPartDefinition.h"
#include "game/model/assembly/AssemblyEvents.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/items/ItemDialogViewData.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

void UseWagonDialog::describe(ClassBuilder<UseWagonDialog>& c) {
    c.base<UseItemSliderDialog>();
}

void UseWagonDialog::init() {
    _viewData = as<UseWagonDialogViewData>(data());
    UseItemSliderDialog::init();
}

ItemDialogViewData* UseWagonDialog::viewData() const {
    return _viewData;
}

UseItemSliderDialog::Bounds UseWagonDialog::bounds(const ItemDialogViewData& data) const {
    // The item is followed without a test because the base's `init` has already checked it. The
    // most is what the storage holds.
    return {.step = data.stepValue, .max = data.itemDTO->amountInStorage()};
}

std::string UseWagonDialog::captionProfit(const ItemDialogViewData& data) const {
    // An item without a train type gets an empty caption.
    return data.itemDTO->trainTypeText().value_or("");
}

void UseWagonDialog::onConfirmTriggerd() {
    // The dialog's own amount and item stay readable after it has closed.
    const int copies = currentValue();
    // An own reference keeps the data alive even if closing leads to `destroy`, which clears
    // `_viewData`.
    const Ref<UseWagonDialogViewData> data = _viewData;
    close();
    if (!data || !data->itemDTO) {
        return;
    }
    const auto wagon = as<TrainPartDefinition>(data->itemDTO->definition());
    const auto event = make<ConstructionYardEvent>(ConstructionYardEvent::OPEN_TRAIN_IN_CONSTRUCTION_YARD);
    event->closeAllScreensAfterFinishedTrain = true;
    // The same definition is added once per copy, so 3 copies give three equal entries. If the
    // item's definition is not a train part, the list stays empty.
    for (int i = 0; wagon && i < copies; ++i) {
        event->trainParts.push_back(wagon);
    }
    dispatch(event);
}

void UseWagonDialog::destroy() {
    _viewData = nullptr;
    UseItemSliderDialog::destroy();
}

} // namespace duzeva::game
