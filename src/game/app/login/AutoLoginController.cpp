/*
 * Picks a login without asking the player. A fixed player from `Config` goes first, then the
 * stored login, by its remember-me token if it has one and else by its login token. If neither
 * applies, `restart` hands over to the choices.
 */
#include "game/app/login/AutoLoginController.h"

#include "game/app/auth/AuthConfigManager.h"
#include "game/app/auth/AuthService.h"
#include "game/app/auth/LoginSettings.h"
#include "game/app/login/LoginSession.h"
#include "game/core/Config.h"

namespace duzeva::game {

namespace {

Ref<AuthConfig> fixedPlayer() {
    const auto config = make<AuthConfig>();
    config->authProvider = AuthProvider::NONE;
    config->pid = Config::FAKE_PID;
    config->token = Config::FAKE_TOKEN;
    return config;
}

} // namespace

void AutoLoginController::enterState() {
    if (!Config::FAKE_PID.empty()) {
        awaitLogin()->loginViaLoginToken(fixedPlayer());
        return;
    }
    const auto stored = AuthConfigManager::loadConfig();
    // The order matters: the later branches read `stored`, and a login without a provider is held
    // back before its tokens are tried. It is then left in the session for the choices to use.
    if (!stored) {
        restart();
    } else if (stored->authProvider == AuthProvider::NONE && !LoginSettings::autoLogin()) {
        _session->setAutoLoginConfig(stored);
        restart();
    } else if (stored->rememberMeToken) {
        // This does not use `awaitLogin`, whose listener would show a refusal at once instead of
        // falling back to the login token.
        _session->authService()->addResponseEventListener(bound(this, &AutoLoginController::onRememberMeComplete));
        _session->authService()->loginViaRememberMeToken(stored);
    } else {
        awaitLogin()->loginViaLoginToken(stored);
    }
}

void AutoLoginController::onRememberMeComplete(const AuthServiceEvent& event) {
    const auto service = _session->authService();
    service->removeResponseEventListeners();
    if (event.response->isOk()) {
        // Called directly with the same event, so the choice between game and consent screen stays
        // in one place.
        onAuthComplete(event);
    } else {
        // The player hears of a refusal only if the login token is refused as well.
        awaitLogin()->loginViaLoginToken(service->config());
    }
}

} // namespace duzeva::game
