#pragma once

#include "game/app/login/AuthenticatingState.h"

namespace duzeva::game {

/// Logs in with the login that is stored on the device, without a screen. With none, it hands over to the choices.
class AutoLoginController final : public AuthenticatingState {
public:
    explicit AutoLoginController(LoginSession* session) : LoginState(session) {}

    void enterState() override;

private:
    void onRememberMeComplete(const AuthServiceEvent& event);
};

} // namespace duzeva::game
