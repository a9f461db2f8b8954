#include "game/app/login/LoginContext.h"

#include "core/net/ErrorMessage.h"
#include "game/app/auth/AuthConfigManager.h"
#include "game/app/auth/AuthService.h"
#include "game/app/auth/ConnectService.h"
#include "game/app/auth/LoginSettings.h"
#include "game/app/login/AutoLoginController.h"
#include "game/app/login/CreateAccountController.h"
#include "game/app/login/GDPRController.h"
#include "game/app/login/LoginAppleController.h"
#include "game/app/login/LoginController.h"
#include "game/app/login/LoginData.h"
#include "game/app/login/LoginEmailController.h"
#include "game/app/login/LoginFacebookController.h"
#include "game/app/login/LoginRecoverEmailController.h"
#include "game/core/Config.h"
#include "game/core/configuration/ConfigurationService.h"
#include "game/core/fsm/FSM.h"
#include "game/model/native/ANEStaticContext.h"
#include "game/model/native/IANEFacebook.h"

namespace duzeva::game {

namespace {

/// As the target of a transition, ends the machine.
constexpr IState* FINISH = nullptr;

void addEmailTransitions(FSM& fsm, IState* email, IState* createAccount, IState* recover) {
    fsm.addTransition(email, LoginContext::ACTION_RESTART, email)
        .addTransition(email, LoginContext::ACTION_REGISTER, createAccount)
        .addTransition(email, LoginContext::ACTION_FORGOT, recover)
        .addTransition(email, LoginContext::ACTION_PLAY, FINISH)
        .addTransition(createAccount, LoginContext::ACTION_RESTART, email)
        .addTransition(createAccount, LoginContext::ACTION_CANCEL, email)
        .addTransition(createAccount, LoginContext::ACTION_PLAY, FINISH)
        .addTransition(recover, LoginContext::ACTION_CANCEL, email);
}

} // namespace

LoginContext::LoginContext() {
    const auto gateways = ConfigurationService::instance().gatewaysData();
    _authService =
        make<AuthService>(gateways->loginUrl, gateways->lostPasswordUrl, Config::CLIENT_VERSION, Config::PLATFORM);
    _connectService = make<ConnectService>(gateways->connectUrl, Config::CLIENT_VERSION, Config::PLATFORM);
}

void LoginContext::startGameLogin() {
    const Ref<LoginState> automatic = make<AutoLoginController>(this);
    const Ref<LoginState> choice = make<LoginController>(this);
    const Ref<LoginState> facebook = make<LoginFacebookController>(this, false);
    const Ref<LoginState> apple = make<LoginAppleController>(this, false);
    const Ref<LoginState> email = make<LoginEmailController>(this, false);
    const Ref<LoginState> recover = make<LoginRecoverEmailController>(this);
    const Ref<LoginState> createAccount = make<CreateAccountController>(this);
    const Ref<LoginState> consent = make<GDPRController>(this);
    replaceMachine({automatic, choice, facebook, apple, email, createAccount, recover, consent},
                   bound(this, &LoginContext::onFinished));

    for (const auto& state : {automatic, choice, facebook, apple}) {
        _fsm->addTransition(state, ACTION_RESTART, choice).addTransition(state, ACTION_PLAY, FINISH);
    }
    for (const auto& state : {facebook, apple, email}) {
        _fsm->addTransition(state, ACTION_CANCEL, choice);
    }
    for (const auto& state : {automatic, choice, facebook, apple, email, createAccount}) {
        _fsm->addTransition(state, ACTION_GDPR, consent);
    }
    addEmailTransitions(*_fsm, email, createAccount, recover);
    _fsm->addTransition(choice, ACTION_FACEBOOK, facebook)
        .addTransition(choice, ACTION_APPLE, apple)
        .addTransition(choice, ACTION_EMAIL, email)
        .addTransition(consent, ACTION_PLAY, FINISH)
        .run();
}

void LoginContext::startFacebookConnect() {
    runSingleStateConnect(make<LoginFacebookController>(this, true));
}

void LoginContext::startAppleConnect() {
    runSingleStateConnect(make<LoginAppleController>(this, true));
}

void LoginContext::startPortalConnect() {
    const Ref<LoginState> email = make<LoginEmailController>(this, true);
    const Ref<LoginState> createAccount = make<CreateAccountController>(this, true);
    const Ref<LoginState> recover = make<LoginRecoverEmailController>(this);
    replaceMachine({email, createAccount, recover}, bound(this, &LoginContext::onConnectFinished));

    addEmailTransitions(*_fsm, email, createAccount, recover);
    _fsm->addTransition(email, ACTION_CANCEL, FINISH).run();
}

void LoginContext::runSingleStateConnect(LoginState* state) {
    replaceMachine({state}, bound(this, &LoginContext::onConnectFinished));
    for (const char* action : {ACTION_RESTART, ACTION_PLAY, ACTION_CANCEL}) {
        _fsm->addTransition(state, action, FINISH);
    }
    _fsm->run();
}

void LoginContext::replaceMachine(std::vector<Ref<LoginState>> states, const Callback<std::string>& onFinished) {
    if (_fsm) {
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
    _authConfig = _authService->config();
    _autoLoginConfig = nullptr;
    LoginSettings::setAutoLogin(true);
    _onComplete.dispatch(action);
}

void LoginContext::onConnectFinished(const std::string& action) {
    _onComplete.dispatch(action);
}

void LoginContext::logout() {
    const auto provider = _authConfig ? _authConfig->authProvider : std::nullopt;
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
    return _connectService->popConnectResponse();
}

Ref<LoginData> LoginContext::loginData() const {
    return make<LoginData>(_authService->loginData());
}

void LoginContext::showError(const core::ErrorMessage& error, IRestartController* controller) const {
    const bool needsUpdate = error.code == AuthService::CLIENT_TOO_OLD;
    const auto next = needsUpdate ? &IRestartController::gotoStore : &IRestartController::restart;
    _authService->generateCommonError(error, bound(controller, next));
}

} // namespace duzeva::game
