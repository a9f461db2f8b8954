#pragma once

#include "game/app/auth/AuthGateway.h"
#include "game/app/login/LoginState.h"
#include "game/core/auth/AuthProvider.h"

namespace duzeva::core {
class IMessageResponder;
} // namespace duzeva::core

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

    /// One of the login service's ways in with an address and a password.
    using EmailLogin = Ref<core::IMessageResponder> (AuthService::*)(const std::string&, const std::string&);

    /// Both listen for the next answer of a service, and return that service for the request to be made.
    Ref<AuthService> awaitLogin();
    Ref<ConnectService> awaitConnect(AuthProvider provider);

    /// Sends an e-mail form's address and password. While linking they go to the player who plays, and the server
    /// makes the account of an address that it does not know yet; else `logIn` of the login service takes them.
    void sendEmailForm(bool isConnect, const std::string& email, const std::string& password, EmailLogin logIn);

    /// Goes on to the game or to the consent screen, or else shows the refusal.
    void onAuthComplete(const AuthServiceEvent& event);

private:
    void onConnectComplete(const AuthServiceEvent& event);
    void showRefusal(const core::IResponseMessage& response);

    AuthProvider _connectProvider = AuthProvider::NONE;
};

} // namespace duzeva::game
