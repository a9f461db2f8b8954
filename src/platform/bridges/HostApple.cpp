/*
 * Runs one Apple login through two slots: the bridge keeps the game's callback, and the static
 * class keeps the bridge's. The answer empties each slot before calling what was in it, so a
 * callback can start the next login from inside its own answer.
 */
#include "platform/bridges/HostApple.h"

#include "runtime/Exception.h"

namespace duzeva::platform {

void SignInWithApple::Login(const Callback<CallbackArgs>& completion) {
    if (_pending) {
        throw Exception("Login called while another login is in progress");
    }
    _pending = completion;
    if (IsSupported()) {
        NativeSdks::current().appleSignIn->logIn(unowned(&SignInWithApple::onAnswer));
    }
}

void SignInWithApple::onAnswer(const CallbackArgs& answer) {
    if (const auto completion = std::exchange(_pending, nullptr)) {
        completion(answer);
    }
}

void HostApple::logIn(Callback<const game::IANEAppleResponse&> callback) {
    _callback = callback;
    SignInWithApple::Login(bound(this, &HostApple::onLogin));
}

void HostApple::onLogin(const SignInWithApple::CallbackArgs& answer) {
    if (const auto callback = std::exchange(_callback, nullptr)) {
        // A missing error means success, and reaches the game as an empty text.
        callback({!answer.error, answer.userInfo.userId, answer.userInfo.idToken, answer.error.value_or("")});
    }
}

} // namespace duzeva::platform
