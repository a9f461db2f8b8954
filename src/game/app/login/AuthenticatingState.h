#pragma once

#include "game/app/auth/AuthGateway.h"
#include "game/app/login/LoginState.h"
#include "game/core/auth/AuthProvider.h"

namespace duzeva::game {

class AuthService;
class ConnectService;

/// What the alert for a refused login can do with the state that was refused.
class IRestartController : public virtual Object {
public:
    /// Opens the store's page for an update, and restarts.
    virtual void gotoStore() = 0;
    virtual void restart() = 0;
};

/// A state that sends the player's credentials, and leaves according to the answer.
class AuthenticatingState : public virtual LoginState, public IRestartController {
public:
    void gotoStore() override;
    void restart() override;

protected:
    AuthenticatingState() {}

    /// Both listen for the next answer of a service, and return that service for the request to be made.
    Ref<AuthService> awaitLogin();
    Ref<ConnectService> awaitConnect(AuthProvider provider);

    /// Goes on to the game or to the consent screen, or else shows the refusal.
    void onAuthComplete(const AuthServiceEvent& event);

private:
    void onConnectComplete(const AuthServiceEvent& event);
    void showRefusal(const core::IResponseMessage& response);

    AuthProvider _connectProvider = AuthProvider::NONE;
};

} // namespace duzeva::game
