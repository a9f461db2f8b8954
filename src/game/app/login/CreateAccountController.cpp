/*
 * Runs the sign-up form, from typing to sending. Each change of a field checks the whole form
 * again, shows the first problem and enables the create button only if there is none. Pressing the
 * button checks once more and sends the data through `AuthenticatingState`, which also handles the
 * answer.
 */
#include "game/app/login/CreateAccountController.h"

#include "game/app/auth/AuthService.h"
#include "ui/input/TextInputWrapper.h"

namespace duzeva::game {

namespace {

/// Something on either side of an "@", and no white space anywhere.
bool isAddress(const std::string& email) {
    // The search starts at index 1, so something must stand before the "@" it finds. "a@b" passes
    // with `at` 1 and 2 < 3; "@b" finds nothing, and "a@" fails as 2 is not below 2.
    const std::size_t at = email.find('@', 1);
    return at != std::string::npos && at + 1 < email.size() && email.find_first_of(" \t\n\v\f\r") == std::string::npos;
}

} // namespace

void CreateAccountController::describe(ClassBuilder<CreateAccountController>& c) {
    c.base<FormController>()
        .component(&CreateAccountController::tiEmail, "tiEmail")
        .component(&CreateAccountController::tiPassword, "tiPassword")
        .component(&CreateAccountController::tiPasswordAgain, "tiPasswordAgain")
        .component(&CreateAccountController::btnCancel, "btnCancel")
        .component(&CreateAccountController::btnCreate, "btnCreate")
        .component(&CreateAccountController::lblMessage, "lblMessage");
}

CreateAccountController::CreateAccountController(LoginSession* session, bool isConnect)
    : LoginState(session), FormController("createAccount"), _isConnect(isConnect) {
    // The component fields are null until this call, so it must come before they are wrapped and
    // connected.
    mapComponents();
    _tiEmailWrapper = addField(tiEmail);
    _tiPasswordWrapper = addField(tiPassword);
    _tiPasswordAgainWrapper = addField(tiPasswordAgain);
    cancelOnBackKey(btnCancel);
    addButtons({btnCancel, btnCreate});
    btnCreate->onTriggered().add(bound(this, &CreateAccountController::onBtnCreate));
    leaveOn(btnCancel, ACTION_CANCEL);
}

void CreateAccountController::init() {
    // The button starts disabled, and the result of the check below is not used: the call only
    // shows the first message. `onChange` enables the button later.
    btnCreate->setEnabled(false);
    validateSignUpForm();
}

bool CreateAccountController::validateSignUpForm() {
    const std::string problem = firstProblem();
    lblMessage->setText(problem);
    return problem.empty();
}

// Goes through address, password and repetition in that order and returns one message at a time.
// An empty string means that the form is valid.
std::string CreateAccountController::firstProblem() const {
    if (!isAddress(_tiEmailWrapper->text())) {
        return localized(LoginLocaKeys::LOG016);
    }
    const std::string password = _tiPasswordWrapper->text();
    if (std::string problem = passwordProblem(password, LoginLocaKeys::LOG000); !problem.empty()) {
        return problem;
    }
    return password == _tiPasswordAgainWrapper->text() ? "" : localized(LoginLocaKeys::LOG021);
}

void CreateAccountController::onBtnCreate() {
    if (!validateSignUpForm()) {
        return;
    }
    // Blocks a second press while the request is out. `enterState` enables the controls again.
    setEnabledUI(false);
    // While linking, a registration would log in a new player beside the one that plays.
    sendEmailForm(_isConnect, _tiEmailWrapper->text(), _tiPasswordWrapper->text(), &AuthService::loginSingIn);
}

} // namespace duzeva::game
