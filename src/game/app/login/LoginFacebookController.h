#pragma once

#include "game/app/login/NativeSignInState.h"
#include "game/model/native/IANEFacebook.h"

namespace duzeva::game {

/// Signs in through the social network, afresh each time. Where that is not supported, it cancels at once.
class LoginFacebookController final : public NativeSignInState {
public:
    LoginFacebookController(LoginSession* session, bool isConnect)
        : LoginState(session), NativeSignInState(isConnect) {}

    void enterState() override;

private:
    void authHandler(const IANEFacebookResponse& response);
};

} // namespace duzeva::game
