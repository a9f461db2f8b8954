#pragma once

#include "host/Input.h"
#include "runtime/Callback.h"
#include "runtime/Object.h"

#include <functional>

namespace duzeva::host {

class Overlay;
class Painter;

/// One line of editable text, made by `Overlay::createTextField`.
class TextField final : public virtual Object {
public:
    using Handler = std::function<void(const std::string& text)>;

    /// The text changed, by typing or through `setText`.
    Handler onChange;

    /// The field lost the focus: by Enter, Escape, a click elsewhere, `blur`, or being hidden or disabled.
    Handler onEndEdit;

    /// Asked for the field's bounds while it shows, in each frame just before the overlay draws it, which is after the
    /// game has drawn that frame. A field that stands over something of the game's places itself here, so that it
    /// shows where that was drawn in the same frame, a form's first included. It may hide the field.
    Callback<> onPlace;

    std::string text() const;

    /// Leaves the caret at the end. Control characters are dropped.
    void setText(const std::string& text);

    /// Shown while the text is empty.
    const std::string& prompt() const { return _prompt; }
    void setPrompt(std::string prompt);

    /// A password is shown as dots and cannot be copied.
    bool isPassword() const { return _password; }
    void setPassword(bool password) { _password = password; }

    /// A disabled field is shown but takes no input.
    bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled);

    bool isVisible() const { return _visible; }
    void setVisible(bool visible);

    /// In pixels from the screen's top left. The size of the letters follows the height.
    const Rect& bounds() const { return _bounds; }
    void setBounds(const Rect& bounds) { _bounds = bounds; }

    bool hasFocus() const { return _focused; }

    /// Takes the focus from any other field. Does nothing while hidden or disabled.
    void focus();
    void blur();

    std::string selectedText() const;

    /// Takes the field off the overlay for good, without calling its handlers.
    void dispose();

private:
    friend class Overlay;

    void handleKey(const KeyPress& press);
    void pointAt(Painter& painter, float screenX, bool extendSelection);
    void draw(Painter& painter);
    void scrollToCaret(float caretOffset, float textWidth);

    void moveCaret(std::size_t position, bool extendSelection);
    void replaceSelection(const std::string& text);
    void erase(std::size_t towards);
    void copySelection() const;
    void setContent(std::u32string content, std::size_t caret);
    std::pair<std::size_t, std::size_t> selection() const;
    /// What the field shows of its content: the content, or a mark for each character of a password.
    const std::u32string& shownText() const;
    Rect textArea() const;

    /// Set by the overlay, which lets one of its fields have the focus at a time: takes the focus from any field
    /// that has it, and tells whether the focus is free then.
    std::function<bool()> _freeFocus;

    std::u32string _content;
    std::string _prompt;
    /// The prompt's characters, made as it is set rather than in every frame that draws it.
    std::u32string _promptCharacters;
    /// A password's marks, kept so that a frame that draws them makes no new string.
    mutable std::u32string _marks;
    Rect _bounds;
    std::size_t _caret = 0;
    /// The end of the selection at which the caret is not.
    std::size_t _anchor = 0;
    /// How far the text is moved left to keep the caret in view, in pixels.
    float _scroll = 0;
    double _caretMovedMs = 0;
    bool _password = false;
    bool _enabled = true;
    bool _visible = true;
    bool _focused = false;
    bool _disposed = false;
};

} // namespace duzeva::host
