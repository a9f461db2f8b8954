#pragma once

#include "ui/util/UISignal.h"

#include <optional>
#include <string>

namespace duzeva::host {
class Overlay;
}

namespace duzeva::ui {

class HostTextInput;
class TextInput;
class UIFactory;

/// What a screen types through: it lays a native field over one of the view's text-entry controls. The field floats
/// above the whole game, so its owner hides it whenever the control is covered, and disposes it with the screen.
class TextInputWrapper final : public virtual Object {
public:
    /// Names the layer on which fields are made. Without one, a wrapper only reads and writes its control.
    static void init(host::Overlay* layer) { _layer = layer; }

    TextInputWrapper(UIFactory* uiFactory, TextInput* textInput, std::optional<int> onChangeDelayMs = {});

    std::string text() const;
    /// Does not count as a change.
    void setText(const std::string& text);
    bool visible() const;
    /// A hidden field keeps its text.
    void setVisible(bool visible);
    void setEnabled(bool enabled);
    void setPromptText(const std::string& text);
    void setFocus();
    /// Hides the field, and places it over its control again once the layout has settled.
    void updatePositionDelayed();
    void dispose();

    /// After each change that the player makes.
    UISignal0 onChange;
    /// Once the player has made no change for the delay.
    UISignal0 onDelayedChange;
    /// The player ended the editing. The field no longer has the focus.
    UISignal0 onEnter;

private:
    void onInputChange();
    void onInputEnter();

    static inline host::Overlay* _layer = nullptr;

    Ref<TextInput> _control;
    Ref<HostTextInput> _input;
    int _onChangeDelayMs;
    int _delayTimerId = 0;
};

/// Holds the layer on which native labels belong.
class RichLabelWrapper {
public:
    static void init(host::Overlay* layer) { _layer = layer; }

private:
    static inline host::Overlay* _layer = nullptr;
};

} // namespace duzeva::ui
