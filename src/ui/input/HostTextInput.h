#pragma once

#include "ui/util/UISignal.h"
#include "zentile2d/input/IGFocusable.h"

#include <string>

namespace duzeva::host {
class Overlay;
class TextField;
} // namespace duzeva::host

namespace duzeva::ui {

class IBaseControl;
class TextInput;
class UIFactory;

/// A text field of the host, laid over a text-entry control. The control is hidden and disabled from then on, and only
/// marks the place. Screens use it through `TextInputWrapper`.
class HostTextInput final : public zentile::IGFocusable {
public:
    /// The control must have a parent.
    HostTextInput(UIFactory* uiFactory, host::Overlay& uiContainer, TextInput* textInput);

    std::string text() const;
    /// Does not count as a change.
    void setText(const std::string& text);
    bool visible() const { return _isVisible; }
    void setVisible(bool visible);
    /// A disabled field is still shown.
    void setEnabled(bool enabled);
    void setPromptText(const std::string& text);

    /// Hides the field while the UI lays itself out anew, and then places it again.
    void updatePositionDelayed();
    void updatePositionFinal();

    void gotFocus() override;
    void lostFocus() override;

    /// Takes the field off the screen for good.
    void dispose();

    /// The player changed the text.
    UISignal0 onChange;
    /// The player ended the editing.
    UISignal0 onEnter;

private:
    void onInput();
    void onEndEdit();
    void setFieldActive(bool active);
    void onLayoutDelayEnded();

    Ref<UIFactory> _uiFactory;
    Ref<IBaseControl> _container;
    Ref<IBaseControl> _nativeControl;
    Ref<host::TextField> _inputElement;
    std::string _lastValue;
    bool _isVisible = false;
    /// Hidden until the UI has laid itself out after a resize.
    bool _waitsForLayout = false;
    /// What the field reports while we change it ourselves is not the player's doing.
    bool _isChangingField = false;
};

} // namespace duzeva::ui
