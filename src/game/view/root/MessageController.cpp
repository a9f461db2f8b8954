/*
 * Fills a message window and reports its confirmation together with the type of the message last
 * shown.
 */
#include "game/view/root/MessageController.h"

#include "ui/control/button/Button.h"
#include "ui/view/View.h"

namespace duzeva::game {

void MessageController::describe(ClassBuilder<MessageController>& c) {
    c.base<RootViewController>()
        .view(&MessageController::_view, "alert")
        .component(&MessageController::lblTitle, "lblTitle")
        .component(&MessageController::lblMessage, "lblMessage")
        .component(&MessageController::btnConfirm, "btnConfirm");
}

void MessageController::created() {
    RootViewController::created();
    // The button is there because RootGUIContext creates the view, and with it the components,
    // before it calls created().
    btnConfirm->onTriggered().add(bound(this, &MessageController::onConfirm));
}

void MessageController::showMessage(MessageType type, const std::string& title, const std::string& message,
                                    const std::optional<std::string>& btnLabel) {
    // Kept for onConfirm(), which sends it to the delegate when the button is pressed.
    _messageType = type;
    // Errors use the view's default state; information and update messages share "INFO".
    _view->setCurrentState(type == MessageType::TYPE_ERROR ? ui::View::DEFAULT_STATE_NAME : "INFO");
    lblTitle->setText(title);
    lblMessage->setText(message);
    btnConfirm->setText(btnLabel.value_or(""));
    btnConfirm->setVisible(btnLabel.has_value());
}

} // namespace duzeva::game
