/*
 * Shows how full a train is against its locomotive's power and passes on the choice to finish it
 * or not. `created` hooks up the two buttons, and `init` derives both texts from the train
 * descriptor in `data()`. The descriptor is only read, never changed.
 */
#include "game/view/dialogs/trains/IncompleteTrainDialog.h"

#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/assembly/AssemblyViewData.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/train/TrainDescriptor.h"
#include "game/view/gui/OptionalControls.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"

#include <string>

namespace duzeva::game {

void IncompleteTrainDialog::describe(ClassBuilder<IncompleteTrainDialog>& c) {
    // `lblText` is listed as optional, so a view may come without it, and `init` tests it before
    // use. The other controls are used without a test.
    c.base<BaseViewController>()
        .view(&IncompleteTrainDialog::_view, "incompleteTrainViewXML")
        .component(&IncompleteTrainDialog::lblText, "lblText")
        .component(&IncompleteTrainDialog::lblCaptionText, "lblCaptionText")
        .component(&IncompleteTrainDialog::btnCancel, "btnCancel")
        .component(&IncompleteTrainDialog::btnConfirm, "btnConfirm")
        .extension(OptionalControls{{"lblText"}});
}

void IncompleteTrainDialog::created() {
    BaseViewController::created();
    btnCancel->onTriggered().add(bound(this, &IncompleteTrainDialog::onBtnCancel));
    btnConfirm->onTriggered().add(bound(this, &IncompleteTrainDialog::onBtnConfirm));
}

void IncompleteTrainDialog::init() {
    BaseViewController::init();
    const auto train = as<IncompleteTrainViewData>(data());
    if (!train || !train->trainDescriptor) {
        return;
    }
    const auto loco = train->trainDescriptor->getLocoDefinition();
    // A train without a locomotive counts as having no power.
    const int power = loco ? loco->power() : 0;
    const int wagons = train->trainDescriptor->numWagons();
    // With 3 wagons and a power of 5 the caption reads "3/5", and the text below gets 2, the
    // wagons that could still be added.
    lblCaptionText->setText(std::to_string(wagons) + "/" + std::to_string(power));
    if (lblText) {
        _view->updateLocalizedProperty(lblText, "text", {Value(std::to_string(power - wagons))});
    }
}

void IncompleteTrainDialog::onBtnConfirm() {
    answer(ActionResponder::ACTION_YES);
}

void IncompleteTrainDialog::onBtnCancel() {
    answer(ActionResponder::ACTION_NO);
}

} // namespace duzeva::game
