/*
 * Shared behaviour of the login forms: it shows and hides the native text fields with the state,
 * switches all controls together, and lets the back key act as the cancel button. Subclasses
 * register fields and buttons while they are built, and `enterState` and `exitState` then work
 * through those lists. The listeners added on entering are removed on leaving, so only the form in
 * use reacts.
 */
#include "game/app/login/FormController.h"

#include "game/app/login/LoginLocaKeys.h"
#include "game/view/base/BaseContext.h"
#include "runtime/Text.h"
#include "ui/input/TextInputWrapper.h"
#include "ui/stage/INativeStage.h"

namespace duzeva::game {

Ref<ui::TextInputWrapper> FormController::addField(ui::TextInput* input) {
    const auto field = make<ui::TextInputWrapper>(_factory, input);
    // A field stays hidden until `enterState`, since the form is built before it is shown.
    field->setVisible(false);
    field->onChange.add(bound(this, [this] { onChange(); }));
    _fields.push_back(field);
    return field;
}

void FormController::addButtons(std::initializer_list<Ref<ui::IHaveInteraction>> buttons) {
    _buttons.insert(_buttons.end(), buttons);
}

void FormController::enterState() {
    for (const auto& field : _fields) {
        field->setVisible(true);
        field->updatePositionDelayed();
    }
    setEnabledUI(true);
    GUIStateController::enterState();
    BaseContext::instance()->onOverlayControlersChange.add(bound(this, &FormController::onOverlayControlersChange));
    ui::NativeStageWrapper::instance()->onBackButtonDown.add(bound(this, &FormController::onBackButtonDown));
}

void FormController::exitState() {
    ui::NativeStageWrapper::instance()->onBackButtonDown.remove(bound(this, &FormController::onBackButtonDown));
    BaseContext::instance()->onOverlayControlersChange.remove(bound(this, &FormController::onOverlayControlersChange));
    setFieldsVisible(false);
    GUIStateController::exitState();
}

void FormController::onBackButtonDown(const Callback<>& preventDefault) {
    // While a request is out the buttons are off, and an alert over the form has a button of its own to answer.
    if (!_cancelButton || !_cancelButton->enabled() || BaseContext::instance()->isOverlayShown()) {
        return;
    }
    // Reached only when the form handles the key itself; in the other cases the default is left
    // alone. The dispatch then runs the same listeners as a press on the button.
    preventDefault();
    _cancelButton->onTriggered().dispatch();
}

void FormController::dispose() {
    _cancelButton = nullptr;
    // The list is emptied before the fields are disposed, so nothing called meanwhile can reach a
    // disposed field through it, and a second call finds none.
    for (const auto& field : std::exchange(_fields, {})) {
        field->dispose();
    }
    _buttons.clear();
    GUIStateController::dispose();
}

// This includes the cancel button, so disabling the form also stops the back key.
void FormController::setEnabledUI(bool enabled) {
    for (const auto& field : _fields) {
        field->setEnabled(enabled);
    }
    for (const auto& button : _buttons) {
        button->setEnabled(enabled);
    }
}

void FormController::setFieldsVisible(bool visible) {
    for (const auto& field : _fields) {
        field->setVisible(visible);
    }
}

std::string FormController::passwordProblem(const std::string& password, const char* keyWhenEmpty) {
    if (password.empty()) {
        return localized(keyWhenEmpty);
    }
    // Counts UTF-16 units, not the bytes of the string: "é" counts as 1 although it takes two
    // bytes in UTF-8, so accented letters do not make a password seem longer.
    if (text::utf16Length(password) < MIN_PASS_LENGTH) {
        return localized(LoginLocaKeys::LOG018, {MIN_PASS_LENGTH});
    }
    return {};
}

} // namespace duzeva::game
