/*
 * Fills one sentence with a buildable's name and sell price, and turns each of three buttons into
 * its own answer. `created` hooks up the buttons that `describe` bound, and `init` reads the
 * buildable from `data()` to write the text. The handlers touch neither the buildable nor its
 * price; they only report the choice.
 */
#include "game/view/dialogs/station/SellFromStationDialog.h"

#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/BuildableDefinition.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/station/BuildableDTO.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"

namespace duzeva::game {

void SellFromStationDialog::describe(ClassBuilder<SellFromStationDialog>& c) {
    c.base<BaseViewController>()
        .view(&SellFromStationDialog::_view, "sellConfirmationViewXML")
        .component(&SellFromStationDialog::lblInfoText, "lblInfoText")
        .component(&SellFromStationDialog::btnClose, "btnClose")
        .component(&SellFromStationDialog::btnCancel, "btnCancel")
        .component(&SellFromStationDialog::btnConfirm, "btnConfirm");
}

void SellFromStationDialog::created() {
    BaseViewController::created();
    btnClose->onTriggered().add(bound(this, &SellFromStationDialog::onBtnClose));
    btnCancel->onTriggered().add(bound(this, &SellFromStationDialog::onBtnCancel));
    btnConfirm->onTriggered().add(bound(this, &SellFromStationDialog::onBtnConfirm));
}

void SellFromStationDialog::init() {
    BaseViewController::init();
    const auto buildable = as<BuildableDTO>(data());
    // Without a definition there is neither a name nor a price to show, so the text stays as the
    // view has it. The buttons were hooked up in `created` and still answer.
    if (!buildable || !buildable->definition) {
        return;
    }
    const BuildableDefinition& definition = *buildable->definition;
    // The values fill the view's own localized text by position: the name first, already
    // translated from its key, then the price as plain text. Swapping them would swap name and
    // price in the sentence.
    _view->updateLocalizedProperty(lblInfoText, "text",
                                   {Value(StaticContext::getLocalization()->getString(definition.nameLocaKey())),
                                    Value(numberToPlainText(definition.sellPrice()))});
}

void SellFromStationDialog::onBtnConfirm() {
    answer(ActionResponder::ACTION_YES);
}

void SellFromStationDialog::onBtnCancel() {
    answer(ActionResponder::ACTION_NO);
}

void SellFromStationDialog::onBtnClose() {
    answer(ActionResponder::ACTION_CLOSE);
}

} // namespace duzeva::game
