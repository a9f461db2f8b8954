/*
 * Turns three buttons into three different answers and picks the view's wording from the extension
 * in the dialog's data. `describe` binds the controls by name, `created` hooks one handler to
 * each, and `init` reads `data()` to choose the view's state. Nothing is bought here: the handlers
 * only pass a code on through `answer`.
 */
#include "game/view/dialogs/station/HyperloopRefitConfirmDialog.h"

#include "game/definitions/ExtensionDefinition2.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/station/ExtensionData.h"
#include "game/model/station/StationViewData.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"

namespace duzeva::game {

void HyperloopRefitConfirmDialog::describe(ClassBuilder<HyperloopRefitConfirmDialog>& c) {
    c.base<BaseViewController>()
        .view(&HyperloopRefitConfirmDialog::_view, "refit")
        .component(&HyperloopRefitConfirmDialog::btnConfirm, "btnConfirm")
        .component(&HyperloopRefitConfirmDialog::btnCancel, "btnCancel")
        .component(&HyperloopRefitConfirmDialog::btnClose, "btnClose");
}

void HyperloopRefitConfirmDialog::created() {
    BaseViewController::created();
    btnClose->onTriggered().add(bound(this, &HyperloopRefitConfirmDialog::onBtnClose));
    btnCancel->onTriggered().add(bound(this, &HyperloopRefitConfirmDialog::onBtnCancel));
    btnConfirm->onTriggered().add(bound(this, &HyperloopRefitConfirmDialog::onBtnConfirm));
}

void HyperloopRefitConfirmDialog::init() {
    BaseViewController::init();
    const auto dialogData = as<HyperloopRefitConfirmDialogData>(data());
    // Each pointer is tested before the next is followed, so data of another kind, or data without
    // an extension or definition, gives false and falls through to the standard state.
    const bool hyperloop = dialogData && dialogData->extensionData && dialogData->extensionData->def() &&
                           dialogData->extensionData->def()->isAffecting(ExtensionAffecting::HYPERLOOP_REFIT);
    if (hyperloop) {
        _view->changeStateToDefault();
    } else {
        // Both branches set a state, so the view never keeps one that was chosen for another
        // extension.
        _view->setCurrentState(STATE_STANDARD);
    }
}

void HyperloopRefitConfirmDialog::onBtnConfirm() {
    answer(ActionResponder::ACTION_YES);
}

void HyperloopRefitConfirmDialog::onBtnCancel() {
    answer(ActionResponder::ACTION_NO);
}

void HyperloopRefitConfirmDialog::onBtnClose() {
    answer(ActionResponder::ACTION_CLOSE);
}

} // namespace duzeva::game
