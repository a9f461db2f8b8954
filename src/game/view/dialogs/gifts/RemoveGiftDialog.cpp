/*
 * Puts a yes-or-leave question to the player and hands the result to the opener through answer().
 * It reads no data, so the opener must remember which gift is meant.
 */
#include "game/view/dialogs/gifts/RemoveGiftDialog.h"

#include "game/model/gui/ActionResponder.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"

namespace duzeva::game {

void RemoveGiftDialog::describe(ClassBuilder<RemoveGiftDialog>& c) {
    c.base<BaseViewController>()
        .view(&RemoveGiftDialog::_view, "removeGiftViewXML")
        .component(&RemoveGiftDialog::btnClose, "btnClose")
        .component(&RemoveGiftDialog::btnConfirm, "btnConfirm");
}

void RemoveGiftDialog::created() {
    BaseViewController::created();
    btnClose->onTriggered().add(bound(this, &RemoveGiftDialog::onBtnClose));
    btnConfirm->onTriggered().add(bound(this, &RemoveGiftDialog::onBtnConfirm));
}

// This is the one handler that sends OK; the close button sends CLOSE.
void RemoveGiftDialog::onBtnConfirm() {
    answer(ActionResponder::ACTION_OK);
}

void RemoveGiftDialog::onBtnClose() {
    answer(ActionResponder::ACTION_CLOSE);
}

} // namespace duzeva::game
