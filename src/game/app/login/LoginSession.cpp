/*
 * Builds the two services that a login's states share from the gateway addresses in the
 * configuration, which must be available before a session is made. Both services get the same
 * client version and platform.
 */
#include "game/app/login/LoginSession.h"

#include "game/app/auth/AuthService.h"
#include "game/app/auth/ConnectService.h"
#include "game/app/login/LoginData.h"
#include "game/core/Config.h"
#include "game/core/configuration/ConfigurationService.h"

namespace duzeva::game {

LoginSession::LoginSession() {
    const auto gateways = ConfigurationService::instance().gatewaysData();
    _authService =
        make<AuthService>(gateways->loginUrl, gateways->lostPasswordUrl, Config::CLIENT_VERSION, Config::PLATFORM);
    _connectService = make<ConnectService>(gateways->connectUrl, Config::CLIENT_VERSION, Config::PLATFORM);
}

Ref<LoginData> LoginSession::loginData() const {
    return make<LoginData>(_authService->loginData());
}

} // namespace duzeva::game
