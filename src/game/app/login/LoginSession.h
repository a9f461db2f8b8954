#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

class AuthConfig;
class AuthService;
class ConnectService;
class LoginData;

/// What the states of a login share while they run: the services that they talk to, and the stored login of a guest
/// who logged out. It knows nothing of the machines that the states make up.
class LoginSession final : public Object {
public:
    LoginSession();

    const Ref<AuthService>& authService() const { return _authService; }
    const Ref<ConnectService>& connectService() const { return _connectService; }

    /// The last login that succeeded, read afresh.
    Ref<LoginData> loginData() const;

    /// The stored login of a guest who logged out, and may now continue with it.
    const Ref<AuthConfig>& autoLoginConfig() const { return _autoLoginConfig; }
    void setAutoLoginConfig(Ref<AuthConfig> config) { _autoLoginConfig = std::move(config); }

private:
    Ref<AuthService> _authService;
    Ref<ConnectService> _connectService;
    Ref<AuthConfig> _autoLoginConfig;
};

} // namespace duzeva::game
