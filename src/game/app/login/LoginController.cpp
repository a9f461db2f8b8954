/*
 * Offers the ways to log in. The three sign-in buttons just end the state with their action, while
 * the play button logs in from this screen, with the session's stored login if there is one and as
 * a guest otherwise.
 */
#include "game/app/login/LoginController.h"

#include "game/app/auth/AuthDeviceId.h"
#include "game/app/auth/AuthService.h"
#include "game/app/login/LoginSession.h"
#include "game/model/native/ANEStaticContext.h"
#include "game/model/native/IANEApple.h"
#include "ui/view/View.h"

namespace duzeva::game {

void LoginController::describe(ClassBuilder<LoginController>& c) {
    c.base<GUIStateController>()
        .component(&LoginController::btnPlay, "btnPlay")
        .component(&LoginController::btnSignInFacebook, "btnSignInFacebook")
        .component(&LoginController::btnSignInApple, "btnSignInApple")
        .component(&LoginController::btnSignInEmail, "btnSignInEmail");
}

LoginController::LoginController(LoginSession* session) : LoginState(session), GUIStateController("login") {
    mapComponents();
    btnPlay->onTriggered().add(bound(this, &LoginController::onBtnPlay));
    leaveOn(btnSignInFacebook, ACTION_FACEBOOK);
    leaveOn(btnSignInApple, ACTION_APPLE);
    leaveOn(btnSignInEmail, ACTION_EMAIL);
}

void LoginController::init() {
    // Where Apple's sign-in is not supported its state would wait for an answer forever, so the
    // button must not be offered.
    btnSignInApple->setVisible(ANEStaticContext::apple()->isSupported());
    if (_session->autoLoginConfig()) {
        _view->setCurrentState(STATE_CONTINUE);
        setEnabledUI(true);
    } else {
        // Without a stored login, enabling the buttons waits for the device id, so that a guest
        // login is not sent before there is one.
        AuthDeviceId::ensureDeviceId(bound(this, &LoginController::onDeviceIdEnsured));
    }
}

void LoginController::onBtnPlay() {
    // Disabled before the login is sent, so a second press cannot start another. `init()` enables
    // them when the screen is entered again.
    setEnabledUI(false);
    if (const auto stored = _session->autoLoginConfig()) {
        awaitLogin()->loginViaLoginToken(stored);
    } else {
        awaitLogin()->loginGuest();
    }
}

void LoginController::setEnabledUI(bool enabled) {
    for (const auto& button : {btnPlay, btnSignInEmail, btnSignInFacebook, btnSignInApple}) {
        button->setEnabled(enabled);
    }
}

} // namespace duzeva::game
