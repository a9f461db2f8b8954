#pragma once

#include "game/app/auth/AuthGateway.h"
#include "game/app/login/FormController.h"

namespace duzeva::game {

/// The form that has a mail sent to an account whose password is lost. Every way out of it leads back to signing in.
class LoginRecoverEmailController final : public FormController {
public:
    static void describe(ClassBuilder<LoginRecoverEmailController>& c);

    explicit LoginRecoverEmailController(LoginSession* session);

private:
    void init() override {}
    void onBtnCancel();
    void onBtnReset();
    void onForgotRequestComplete(const AuthServiceEvent& event);

    Ref<ui::TextInput> tiEmail;
    Ref<ui::IHaveInteraction> btnCancel;
    Ref<ui::IHaveInteraction> btnReset;

    Ref<ui::TextInputWrapper> _tiEmailWrapper;
};

} // namespace duzeva::game
