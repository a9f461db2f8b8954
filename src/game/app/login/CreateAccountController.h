#pragma once

#include "game/app/login/AuthenticatingState.h"
#include "game/app/login/FormController.h"

namespace duzeva::game {

/// The form that creates an e-mail account, and logs its new player in. With `isConnect` it makes the account for the
/// player who plays now, by linking that player to the new address.
class CreateAccountController final : public FormController, public AuthenticatingState {
public:
    static void describe(ClassBuilder<CreateAccountController>& c);

    explicit CreateAccountController(LoginSession* session, bool isConnect = false);

private:
    void init() override;
    void onChange() override { btnCreate->setEnabled(validateSignUpForm()); }
    void onBtnCreate();

    /// Also shows what is wrong.
    bool validateSignUpForm();
    std::string firstProblem() const;

    Ref<ui::TextInput> tiEmail;
    Ref<ui::TextInput> tiPassword;
    Ref<ui::TextInput> tiPasswordAgain;
    Ref<ui::IHaveInteraction> btnCancel;
    Ref<ui::IHaveInteraction> btnCreate;
    Ref<ui::IHaveText> lblMessage;

    Ref<ui::TextInputWrapper> _tiEmailWrapper;
    Ref<ui::TextInputWrapper> _tiPasswordWrapper;
    Ref<ui::TextInputWrapper> _tiPasswordAgainWrapper;
    bool _isConnect;
};

} // namespace duzeva::game
