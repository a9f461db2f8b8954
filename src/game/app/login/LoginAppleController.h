#pragma once

#include "game/app/login/NativeSignInState.h"
#include "game/model/native/IANEApple.h"

namespace duzeva::game {

/// Signs in with an Apple id. Enter it only where that is supported: elsewhere no answer ever comes.
class LoginAppleController final : public NativeSignInState {
public:
    LoginAppleController(LoginSession* session, bool isConnect) : LoginState(session), NativeSignInState(isConnect) {}

    void enterState() override;

private:
    void authHandler(const IANEAppleResponse& response);
};

} // namespace duzeva::game
