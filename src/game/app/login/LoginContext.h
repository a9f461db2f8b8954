#pragma once

#include "game/core/auth/ILoginContext.h"
#include "runtime/Value.h"

#include <vector>

namespace duzeva::core {
class ErrorMessage;
} // namespace duzeva::core

namespace duzeva::game {

class AuthService;
class ConnectService;
class FSM;
class IRestartController;
class LoginData;
class LoginState;

/// The whole login of the client. It runs one state machine at a time, to log in or to link an account, and lives as
/// long as the process. The configuration file and the login's UI package must have loaded.
class LoginContext final : public ILoginContext {
public:
    // What a state reports when it is done
    static constexpr const char* ACTION_RESTART = "restart";
    static constexpr const char* ACTION_PLAY = "play";
    static constexpr const char* ACTION_FACEBOOK = "facebook";
    static constexpr const char* ACTION_APPLE = "apple";
    static constexpr const char* ACTION_EMAIL = "email";
    static constexpr const char* ACTION_CANCEL = "cancel";
    static constexpr const char* ACTION_FORGOT = "forgot";
    static constexpr const char* ACTION_REGISTER = "register";
    static constexpr const char* ACTION_GDPR = "gdpr";

    LoginContext();

    /// Logs in with the stored login, or else asks the player how. It always ends with `ACTION_PLAY`.
    void startGameLogin();

    void startFacebookConnect() override;
    void startAppleConnect() override;
    void startPortalConnect() override;
    void logout() override;

    Ref<AuthConfig> authConfig() const override { return _authConfig; }
    core::Signal1<std::string>& onComplete() override { return _onComplete; }
    Ref<ConnectResponse> popConnectResponse() override;

    /// The last login that succeeded, read afresh.
    Ref<LoginData> loginData() const;

    const Ref<AuthService>& authService() const { return _authService; }
    const Ref<ConnectService>& connectService() const { return _connectService; }

    /// The stored login of a guest who logged out, and may now continue with it.
    const Ref<AuthConfig>& autoLoginConfig() const { return _autoLoginConfig; }
    void setAutoLoginConfig(Ref<AuthConfig> config) { _autoLoginConfig = std::move(config); }

    /// Explains a refusal. Confirming it restarts the controller, by way of the store if the client is too old.
    void showError(const core::ErrorMessage& error, IRestartController* controller) const;

private:
    /// Disposes the last machine. The first of the states is the new one's start.
    void replaceMachine(std::vector<Ref<LoginState>> states, const Callback<std::string>& onFinished);
    void runSingleStateConnect(LoginState* state);
    void onFinished(const std::string& action);
    void onConnectFinished(const std::string& action);

    Ref<FSM> _fsm;
    std::vector<Ref<LoginState>> _states;
    Ref<AuthService> _authService;
    Ref<ConnectService> _connectService;
    Ref<AuthConfig> _authConfig;
    Ref<AuthConfig> _autoLoginConfig;
    core::Signal1<std::string> _onComplete;
};

} // namespace duzeva::game
