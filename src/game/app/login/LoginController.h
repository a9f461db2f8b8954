#pragma once

#include "game/app/login/AuthenticatingState.h"
#include "game/app/login/GUIStateController.h"

namespace duzeva::game {

/// The first screen: play as a guest, or choose an account to log in with.
class LoginController final : public GUIStateController, public AuthenticatingState {
public:
    /// The view's state for a guest who logged out, and can carry on where they were.
    static constexpr const char* STATE_CONTINUE = "CONTINUE";

    static void describe(ClassBuilder<LoginController>& c);

    explicit LoginController(LoginSession* session);

private:
    void init() override;
    void onDeviceIdEnsured() { setEnabledUI(true); }
    void onBtnPlay();
    void setEnabledUI(bool enabled);

    Ref<ui::IHaveInteraction> btnPlay;
    Ref<ui::IHaveInteraction> btnSignInFacebook;
    Ref<ui::IHaveInteraction> btnSignInApple;
    Ref<ui::IHaveInteraction> btnSignInEmail;
};

} // namespace duzeva::game
