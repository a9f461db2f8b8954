#include "game/view/dialogs/trains/ItemInUseDialog.h"

#include "game/model/gui/ActionResponder.h"
#include "game/model/train/TrainViewData.h"
#include "game/view/train/Train2DModelRenderer.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"

#include <algorithm>

namespace duzeva::game {

void ItemInUseDialog::describe(ClassBuilder<ItemInUseDialog>& c) {
    c.base<BaseViewController>()
        .view(&ItemInUseDialog::_view, "itemsInUse")
        .component(&ItemInUseDialog::grpTrain, "grpTrain")
        .component(&ItemInUseDialog::btnClose, "btnClose")
        .component(&ItemInUseDialog::btnConfirm, "btnConfirm");
}

void ItemInUseDialog::created() {
    BaseViewController::created();
    btnClose->onTriggered().add(bound(this, &ItemInUseDialog::onBtnClose));
    btnConfirm->onTriggered().add(bound(this, &ItemInUseDialog::onBtnConfirm));
    // The part stands at its own size on the panel's floor, each at its own vertical offset.
    _trainRenderer = make<Train2DModelRenderer>(_uiFactory);
    _trainRenderer->setWidth(grpTrain->width());
    _trainRenderer->setHeight(grpTrain->height());
    _trainRenderer->setUseOffset(true);
    grpTrain->addChild(_trainRenderer);
    _trainRenderer->onResize().add(bound(this, &ItemInUseDialog::centreDrawing));
}

void ItemInUseDialog::init() {
    BaseViewController::init();
    _itemInUseViewData = as<ItemInUseDialogViewData>(data());
    if (_itemInUseViewData && _itemInUseViewData->trainModel) {
        _trainRenderer->setTrain(_itemInUseViewData->trainModel, static_cast<int>(grpTrain->width()));
    }
    centreDrawing();
}

void ItemInUseDialog::centreDrawing() {
    // A drawing stands at the right edge of its control, so the control is made as wide as the part and centred: a
    // lone wagon at the panel's edge looked misplaced.
    const double room = grpTrain->width();
    const double width = std::min(room, _trainRenderer->getTrainWidth());
    _trainRenderer->setWidth(width);
    _trainRenderer->setX((room - width) / 2);
}

void ItemInUseDialog::onBtnConfirm() {
    onBtnClose();
}

void ItemInUseDialog::onBtnClose() {
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

void ItemInUseDialog::deinit() {
    _trainRenderer->clear();
    BaseViewController::deinit();
}

void ItemInUseDialog::destroy() {
    if (_trainRenderer) {
        _trainRenderer->dispose();
        _trainRenderer = nullptr;
    }
    _itemInUseViewData = nullptr;
    BaseViewController::destroy();
}

} // namespace duzeva::game
