/*
 * Sends the typed e-mail address to the authentication service and shows the answer in an alert.
 * The constructor wires the two buttons; the reset button starts the request, and the answer comes
 * back through a listener on the session's shared service. Confirming the alert takes the same
 * path as the cancel button, which dispatches the cancel action.
 */
#include "game/app/login/LoginRecoverEmailController.h"

#include "core/log/Logger.h"
#include "core/net/ErrorMessage.h"
#include "game/app/auth/AuthService.h"
#include "game/app/login/LoginSession.h"
#include "game/view/base/AlertController.h"
#include "game/view/base/BaseContext.h"
#include "runtime/Text.h"
#include "ui/input/TextInputWrapper.h"

namespace duzeva::game {

void LoginRecoverEmailController::describe(ClassBuilder<LoginRecoverEmailController>& c) {
    c.base<FormController>()
        .component(&LoginRecoverEmailController::tiEmail, "tiEmail")
        .component(&LoginRecoverEmailController::btnCancel, "btnCancel")
        .component(&LoginRecoverEmailController::btnReset, "btnReset");
}

LoginRecoverEmailController::LoginRecoverEmailController(LoginSession* session)
    : LoginState(session), FormController("loginRecoverEmail") {
    // Fills the component fields that describe names, so it must come before the lines that use
    // them.
    mapComponents();
    _tiEmailWrapper = addField(tiEmail);
    cancelOnBackKey(btnCancel);
    addButtons({btnCancel, btnReset});
    btnCancel->onTriggered().add(bound(this, &LoginRecoverEmailController::onBtnCancel));
    btnReset->onTriggered().add(bound(this, &LoginRecoverEmailController::onBtnReset));
}

void LoginRecoverEmailController::onBtnCancel() {
    _action.dispatch(ACTION_CANCEL);
}

void LoginRecoverEmailController::onBtnReset() {
    // Keeps a second request from being started while this one runs. The form is not enabled again
    // here, as both outcomes lead out of the state.
    setEnabledUI(false);
    const auto service = _session->authService();
    service->addResponseEventListener(bound(this, &LoginRecoverEmailController::onForgotRequestComplete));
    service->recoverEmail(_tiEmailWrapper->text());
}

void LoginRecoverEmailController::onForgotRequestComplete(const AuthServiceEvent& event) {
    // The listener serves one answer. It is removed with the same object and method that it was
    // added with, or later answers of the shared service would reach this form too.
    _session->authService()->removeResponseEventListener(
        bound(this, &LoginRecoverEmailController::onForgotRequestComplete));
    const auto show = [this](int type, const char* title, const std::string& message) {
        BaseContext::instance()->showError(type, localized(title), message, localized(AuthService::MSG_RELOAD),
                                           bound(this, &LoginRecoverEmailController::onBtnCancel));
    };
    if (event.response->isOk()) {
        show(AlertController::INFO, AuthService::MSG_EMAIL_SENT, localized(LoginLocaKeys::LOG020));
        return;
    }
    // A failed response may carry no error object; the alert then falls back to the general text
    // about a wrong server answer.
    const auto error = event.response->error();
    core::Logger::getLogger("duzeva.login.LoginRecoverEmailController")
        ->warn("Forgot password error! error: {0} response: {1}", {error, event.response});
    show(AlertController::ERROR, AuthService::MSG_AUTH_FAILED,
         error ? text::orNull(error->message) : localized(AuthService::MSG_WRONG_SERVER_ANSWER));
}

} // namespace duzeva::game
