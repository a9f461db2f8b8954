#pragma once

#include "core/log/ILogger.h"
#include "game/app/login/AuthenticatingState.h"

namespace duzeva::game {

/// A state without a screen, in which a native bridge proves who the player is. It logs in with that proof, or with
/// `isConnect` links the player to the account.
class NativeSignInState : public AuthenticatingState {
protected:
    explicit NativeSignInState(bool isConnect) : _isConnect(isConnect) {}

    static Ref<core::ILogger> logger();

    /// For a sign-in that never reached the server. Confirming the alert restarts the state.
    void showSignInFailure(const std::string& message);

    const bool _isConnect;
};

} // namespace duzeva::game
