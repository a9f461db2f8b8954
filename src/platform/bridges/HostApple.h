#pragma once

#include "game/model/native/IANEApple.h"
#include "platform/bridges/NativeSdks.h"

namespace duzeva::platform {

/// Lets one Apple sign-in run at a time.
class SignInWithApple {
public:
    using CallbackArgs = IAppleSignInSdk::CallbackArgs;

    static bool IsSupported() { return NativeSdks::current().appleSignIn != nullptr; }
    /// Throws while another is waiting for its answer. Where sign-in is not supported, no answer comes.
    static void Login(const Callback<CallbackArgs>& completion);

private:
    static void onAnswer(const CallbackArgs& answer);

    static inline Callback<CallbackArgs> _pending;
};

/// Signs the player in with an Apple id.
class HostApple final : public game::IANEApple {
public:
    bool isSupported() const override { return SignInWithApple::IsSupported(); }
    void logIn(Callback<const game::IANEAppleResponse&> callback) override;

private:
    void onLogin(const SignInWithApple::CallbackArgs& answer);

    Callback<const game::IANEAppleResponse&> _callback;
};

} // namespace duzeva::platform
