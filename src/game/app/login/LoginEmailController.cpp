/*
 * Checks an email address and a password on the device, then sends them to log in or, with
 * `_isConnect` set, to link the account. `validateSignUpForm` serves both the first display and
 * the press of the sign-in button, and shows what it finds in `lblMessage`.
 */
#include "game/app/login/LoginEmailController.h"

#include "game/app/auth/AuthService.h"
#include "runtime/Text.h"
#include "ui/input/TextInputWrapper.h"

namespace duzeva::game {

namespace {

// A rough check that leaves the rest to the server: "a@b" passes with exactly 3 UTF-16 units, "a@"
// is too short and "abc" lacks the sign.
bool couldBeAddress(const std::string& email) {
    constexpr std::size_t SHORTEST_ADDRESS = 3;
    return text::contains(email, "@") && text::utf16Length(email) >= SHORTEST_ADDRESS;
}

} // namespace

void LoginEmailController::describe(ClassBuilder<LoginEmailController>& c) {
    c.base<FormController>()
        .component(&LoginEmailController::tiEmail, "tiEmail")
        .component(&LoginEmailController::tiPassword, "tiPassword")
        .component(&LoginEmailController::btnSignIn, "btnSignIn")
        .component(&LoginEmailController::btnCancel, "btnCancel")
        .component(&LoginEmailController::btnForgot, "btnForgot")
        .component(&LoginEmailController::btnRegister, "btnRegister")
        .component(&LoginEmailController::lblMessage, "lblMessage");
}

LoginEmailController::LoginEmailController(LoginSession* session, bool isConnect)
    : LoginState(session), FormController("loginEmail"), _isConnect(isConnect) {
    // Must come first, since it fills the controls that the lines below use.
    mapComponents();
    _tiEmailWrapper = addField(tiEmail);
    _tiPasswordWrapper = addField(tiPassword);
    cancelOnBackKey(btnCancel);
    addButtons({btnSignIn, btnCancel, btnForgot, btnRegister});
    btnSignIn->onTriggered().add(bound(this, &LoginEmailController::onBtnSignIn));
    leaveOn(btnCancel, ACTION_CANCEL);
    leaveOn(btnForgot, ACTION_FORGOT);
    leaveOn(btnRegister, ACTION_REGISTER);
}

void LoginEmailController::init() {
    // What is still in the fields may just have been refused, so it takes an edit to send it again.
    btnSignIn->setEnabled(false);
    // Called for its message alone: the button stays disabled even if the form is valid.
    validateSignUpForm();
}

bool LoginEmailController::validateSignUpForm() {
    // Shows one problem at a time, the address first. With "abc" and no password the player reads
    // about the address, and about the password only once the address passes.
    const std::string problem = couldBeAddress(_tiEmailWrapper->text())
                                    ? passwordProblem(_tiPasswordWrapper->text(), LoginLocaKeys::LOG035)
                                    : localized(LoginLocaKeys::LOG016);
    lblMessage->setText(problem);
    return problem.empty();
}

void LoginEmailController::onBtnSignIn() {
    if (!validateSignUpForm()) {
        return;
    }
    setEnabledUI(false);
    sendEmailForm(_isConnect, _tiEmailWrapper->text(), _tiPasswordWrapper->text(), &AuthService::loginInEmail);
}

} // namespace duzeva::game
