#pragma once

#include "game/app/login/GUIStateController.h"

#include <vector>

namespace duzeva::ui {
class TextInputWrapper;
} // namespace duzeva::ui

namespace duzeva::game {

/// A login screen with text fields. They are the platform's own and would cover an alert, so they hide from overlays.
/// What was typed stays from one visit to the next. The back key presses the form's cancel button, as long as that
/// button may be pressed and no alert or warning lies over the form.
class FormController : public GUIStateController {
public:
    static constexpr int MIN_PASS_LENGTH = 6;

    void enterState() override;
    void exitState() override;
    void dispose() override;

protected:
    explicit FormController(const std::string& viewName) : GUIStateController(viewName) {}

    /// Lays a native field over the control.
    Ref<ui::TextInputWrapper> addField(ui::TextInput* input);
    void addButtons(std::initializer_list<Ref<ui::IHaveInteraction>> buttons);
    /// The button that the back key presses.
    void cancelOnBackKey(ui::IHaveInteraction* button) { _cancelButton = button; }

    /// For all fields and buttons.
    void setEnabledUI(bool enabled);

    /// What to tell the player about a password; empty when it will do.
    static std::string passwordProblem(const std::string& password, const char* keyWhenEmpty);

    /// Follows every edit of a field.
    virtual void onChange() {}

private:
    void setFieldsVisible(bool visible);
    void onOverlayControlersChange(bool overlayShown) { setFieldsVisible(!overlayShown); }
    void onBackButtonDown(const Callback<>& preventDefault);

    std::vector<Ref<ui::TextInputWrapper>> _fields;
    std::vector<Ref<ui::IHaveInteraction>> _buttons;
    Ref<ui::IHaveInteraction> _cancelButton;
};

} // namespace duzeva::game
