#pragma once

#include "game/app/login/AuthenticatingState.h"
#include "game/app/login/FormController.h"

namespace duzeva::game {

/// The form for an e-mail address and its password. It logs in, or with `isConnect` links the player to that account.
class LoginEmailController final : public FormController, public AuthenticatingState {
public:
    static void describe(ClassBuilder<LoginEmailController>& c);

    LoginEmailController(LoginSession* session, bool isConnect);

private:
    void init() override;
    void onChange() override { btnSignIn->setEnabled(validateSignUpForm()); }
    void onBtnSignIn();

    /// Also shows what is wrong.
    bool validateSignUpForm();

    Ref<ui::TextInput> tiEmail;
    Ref<ui::TextInput> tiPassword;
    Ref<ui::IHaveInteraction> btnSignIn;
    Ref<ui::IHaveInteraction> btnCancel;
    Ref<ui::IHaveInteraction> btnForgot;
    Ref<ui::IHaveInteraction> btnRegister;
    Ref<ui::IHaveText> lblMessage;

    Ref<ui::TextInputWrapper> _tiEmailWrapper;
    Ref<ui::TextInputWrapper> _tiPasswordWrapper;
    bool _isConnect;
};

} // namespace duzeva::game
