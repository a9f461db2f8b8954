/*
 * Binds the alert view's texts and button, refills them on each showError, and turns a press of
 * the button into the stored callback followed by onOk.
 */
#include "game/view/base/AlertController.h"

#include "ui/control/button/Button.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

void AlertController::describe(ClassBuilder<AlertController>& c) {
    c.base<BaseOverlay>()
        .component(&AlertController::lblCaptionText, "lblCaptionText")
        .component(&AlertController::lblText, "lblText")
        .component(&AlertController::btnOk, "btnOk");
}

AlertController::AlertController() : BaseOverlay("alert") {
    ui::ViewFactory::mapComponents(this, _view->componentsMap());
    btnOk->onTriggered().add(bound(this, &AlertController::onBtnOk));
}

void AlertController::showError(int errorType, const std::string& title, const std::string& message,
                                const std::string& btnLabel, const Callback<>& callback) {
    _view->setCurrentState(errorType == INFO ? "INFO" : ui::View::DEFAULT_STATE_NAME);
    lblCaptionText->setText(title);
    lblText->setText(message);
    btnOk->setText(btnLabel);
    btnOk->setVisible(!callback.isNull());
    _callback = callback;
}

void AlertController::onBtnOk() {
    // The member is emptied before the call, so a callback that calls showError again can store
    // its own follow-up without it being wiped, and a repeated press does not run the old one
    // twice.
    if (const auto callback = std::exchange(_callback, nullptr)) {
        callback();
    }
    onOk.dispatch();
}

} // namespace duzeva::game
