/*
 * Shows a fixed message with two buttons and reports which one was pressed. It takes no data and
 * has no init() of its own, so its text comes wholly from the view.
 */
#include "game/view/dialogs/contractors/ContractorExpiredDialog.h"

#include "game/model/gui/ActionResponder.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"

namespace duzeva::game {

void ContractorExpiredDialog::describe(ClassBuilder<ContractorExpiredDialog>& c) {
    c.base<BaseViewController>()
        .view(&ContractorExpiredDialog::_view, "contractHasEnded")
        .component(&ContractorExpiredDialog::btnConfirm, "btnConfirm")
        .component(&ContractorExpiredDialog::btnClose, "btnClose");
}

void ContractorExpiredDialog::created() {
    BaseViewController::created();
    // Confirming answers OK and closing answers CLOSE, so the two remain distinguishable to the
    // opener.
    btnConfirm->onTriggered().add(bound(this, &ContractorExpiredDialog::onBtnConfirmTriggered));
    btnClose->onTriggered().add(bound(this, &ContractorExpiredDialog::onBtnCloseTriggered));
}

void ContractorExpiredDialog::onBtnConfirmTriggered() {
    answer(ActionResponder::ACTION_OK);
}

void ContractorExpiredDialog::onBtnCloseTriggered() {
    answer(ActionResponder::ACTION_CLOSE);
}

} // namespace duzeva::game
