#pragma once

#include "game/core/auth/ILoginContext.h"
#include "runtime/Value.h"

#include <vector>

namespace duzeva::game {

class FSM;
class LoginSession;
class LoginState;

/// The whole login of the client. It runs one state machine at a time, to log in or to link an account, and lives as
/// long as the process. The configuration file and the login's UI package must have loaded.
class LoginContext final : public ILoginContext {
public:
    LoginContext();

    /// Logs in with the stored login, or else asks the player how. It always ends with `LoginState::ACTION_PLAY`.
    void startGameLogin();

    void startFacebookConnect() override;
    void startAppleConnect() override;
    void startPortalConnect() override;
    void logout() override;

    Ref<AuthConfig> authConfig() const override { return _authConfig; }
    core::Signal1<std::string>& onComplete() override { return _onComplete; }
    Ref<ConnectResponse> popConnectResponse() override;

    /// What the states share: the services that they talk to, and the last login that succeeded.
    const Ref<LoginSession>& session() const { return _session; }

private:
    /// Disposes the last machine. The first of the states is the new one's start.
    void replaceMachine(std::vector<Ref<LoginState>> states, const Callback<std::string>& onFinished);
    void runSingleStateConnect(LoginState* state);
    void onFinished(const std::string& action);
    void onConnectFinished(const std::string& action);

    Ref<FSM> _fsm;
    std::vector<Ref<LoginState>> _states;
    Ref<LoginSession> _session;
    Ref<AuthConfig> _authConfig;
    core::Signal1<std::string> _onComplete;
};

} // namespace duzeva::game
