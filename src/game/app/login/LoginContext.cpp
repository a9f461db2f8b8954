/*
 * Wires the login states into a machine: a state dispatches an action, and the table of
 * transitions names the state that follows. A transition to `FINISH` ends the machine, whose
 * `finished` signal reaches `_onComplete` through `onFinished` for a login or `onConnectFinished`
 * for a link. Each start makes new states and disposes the last ones, while `_session` is shared
 * by them all and outlives each machine.
 */
#include "game/app/login/LoginContext.h"

#include "game/app/auth/AuthConfigManager.h"
#include "game/app/auth/AuthService.h"
#include "game/app/auth/ConnectService.h"
#include "game/app/auth/LoginSettings.h"
#include "game/app/login/AutoLoginController.h"
#include "game/app/login/CreateAccountController.h"
#include "game/app/login/GDPRController.h"
#include "game/app/login/LoginAppleController.h"
#include "game/app/login/LoginController.h"
#include "game/app/login/LoginEmailController.h"
#include "game/app/login/LoginFacebookController.h"
#include "game/app/login/LoginRecoverEmailController.h"
#include "game/app/login/LoginSession.h"
#include "game/core/fsm/FSM.h"
#include "game/model/native/ANEStaticContext.h"
#include "game/model/native/IANEFacebook.h"

namespace duzeva::game {

namespace {

/// As the target of a transition, ends the machine.
constexpr IState* FINISH = nullptr;

// The part that a login and a portal link have in common. Cancelling the email form is left to the
// caller, since it leads to the choice screen in a login but ends a link. Password recovery has
// one way out, back to the form.
void addEmailTransitions(FSM& fsm, IState* email, IState* createAccount, IState* recover) {
    fsm.addTransition(email, LoginState::ACTION_RESTART, email)
        .addTransition(email, LoginState::ACTION_REGISTER, createAccount)
        .addTransition(email, LoginState::ACTION_FORGOT, recover)
        .addTransition(email, LoginState::ACTION_PLAY, FINISH)
        .addTransition(createAccount, LoginState::ACTION_RESTART, email)
        .addTransition(createAccount, LoginState::ACTION_CANCEL, email)
        .addTransition(createAccount, LoginState::ACTION_PLAY, FINISH)
        .addTransition(recover, LoginState::ACTION_CANCEL, email);
}

} // namespace

LoginContext::LoginContext() : _session(make<LoginSession>()) {}

void LoginContext::startGameLogin() {
    const Ref<LoginState> automatic = make<AutoLoginController>(_session);
    const Ref<LoginState> choice = make<LoginController>(_session);
    const Ref<LoginState> facebook = make<LoginFacebookController>(_session, false);
    const Ref<LoginState> apple = make<LoginAppleController>(_session, false);
    const Ref<LoginState> email = make<LoginEmailController>(_session, false);
    const Ref<LoginState> recover = make<LoginRecoverEmailController>(_session);
    const Ref<LoginState> createAccount = make<CreateAccountController>(_session);
    const Ref<LoginState> consent = make<GDPRController>(_session);
    // `automatic` has to be first, as the first state is the start. No transition leads back to
    // it, so it runs once per machine.
    replaceMachine({automatic, choice, facebook, apple, email, createAccount, recover, consent},
                   bound(this, &LoginContext::onFinished));

    for (const auto& state : {automatic, choice, facebook, apple}) {
        _fsm->addTransition(state, LoginState::ACTION_RESTART, choice)
            .addTransition(state, LoginState::ACTION_PLAY, FINISH);
    }
    for (const auto& state : {facebook, apple, email}) {
        _fsm->addTransition(state, LoginState::ACTION_CANCEL, choice);
    }
    // `recover` is left out because it does not log anyone in: the player returns to the email
    // form, which can ask for consent itself.
    for (const auto& state : {automatic, choice, facebook, apple, email, createAccount}) {
        _fsm->addTransition(state, LoginState::ACTION_GDPR, consent);
    }
    addEmailTransitions(*_fsm, email, createAccount, recover);
    // The run comes last, when the table is complete. A new player may go from `choice` by
    // `ACTION_EMAIL` to `email`, by `ACTION_REGISTER` to `createAccount`, by `ACTION_GDPR` to
    // `consent`, and by `ACTION_PLAY` to the end.
    _fsm->addTransition(choice, LoginState::ACTION_FACEBOOK, facebook)
        .addTransition(choice, LoginState::ACTION_APPLE, apple)
        .addTransition(choice, LoginState::ACTION_EMAIL, email)
        .addTransition(consent, LoginState::ACTION_PLAY, FINISH)
        .run();
}

void LoginContext::startFacebookConnect() {
    runSingleStateConnect(make<LoginFacebookController>(_session, true));
}

void LoginContext::startAppleConnect() {
    runSingleStateConnect(make<LoginAppleController>(_session, true));
}

void LoginContext::startPortalConnect() {
    const Ref<LoginState> email = make<LoginEmailController>(_session, true);
    const Ref<LoginState> createAccount = make<CreateAccountController>(_session, true);
    const Ref<LoginState> recover = make<LoginRecoverEmailController>(_session);
    replaceMachine({email, createAccount, recover}, bound(this, &LoginContext::onConnectFinished));

    addEmailTransitions(*_fsm, email, createAccount, recover);
    _fsm->addTransition(email, LoginState::ACTION_CANCEL, FINISH).run();
}

// With one state there is nowhere else to go, so a restart ends the machine just as success and
// cancelling do. The listener tells them apart by the action it receives.
void LoginContext::runSingleStateConnect(LoginState* state) {
    replaceMachine({state}, bound(this, &LoginContext::onConnectFinished));
    for (const char* action : {LoginState::ACTION_RESTART, LoginState::ACTION_PLAY, LoginState::ACTION_CANCEL}) {
        _fsm->addTransition(state, action, FINISH);
    }
    _fsm->run();
}

// `states` must not be empty, since its front becomes the start. On the first call there is no
// machine and `_states` is empty, so nothing is disposed.
void LoginContext::replaceMachine(std::vector<Ref<LoginState>> states, const Callback<std::string>& onFinished) {
    if (_fsm) {
        // Unbound before its states are disposed, as a shown state still runs its `exitState()`
        // then and must not drive the old machine.
        _fsm->unbindAll();
    }
    for (const auto& state : std::exchange(_states, std::move(states))) {
        state->dispose();
    }
    _fsm = make<FSM>();
    _fsm->finished.add(onFinished);
    _fsm->addStates({_states.begin(), _states.end()}).setStartState(_states.front());
}

void LoginContext::onFinished(const std::string& action) {
    // Stored before the dispatch, so that a listener of `_onComplete` already finds the new config
    // in `authConfig()`. `logout()` reads its provider later.
    _authConfig = _session->authService()->config();
    _session->setAutoLoginConfig(nullptr);
    // Takes back the `false` that a guest's logout leaves behind.
    LoginSettings::setAutoLogin(true);
    _onComplete.dispatch(action);
}

// Linking keeps `_authConfig` and the automatic login as they were.
void LoginContext::onConnectFinished(const std::string& action) {
    _onComplete.dispatch(action);
}

void LoginContext::logout() {
    const auto provider = _authConfig ? _authConfig->authProvider : std::nullopt;
    // A guest has no account to sign in to again, so the stored config is kept and only the
    // automatic login is turned off. For other providers, or with no config in memory, the stored
    // one is deleted.
    if (provider == AuthProvider::NONE) {
        LoginSettings::setAutoLogin(false);
        return;
    }
    if (provider == AuthProvider::FACEBOOK) {
        ANEStaticContext::facebook()->logOut();
    }
    AuthConfigManager::deleteConfig();
}

Ref<ConnectResponse> LoginContext::popConnectResponse() {
    return _session->connectService()->popConnectResponse();
}

} // namespace duzeva::game
