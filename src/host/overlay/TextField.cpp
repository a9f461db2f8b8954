/*
 * Edits one line of text held as code points, with the caret and the selection's other end kept as
 * indexes into it. Typing, erasing, cutting and pasting replace the selection and end in
 * `setContent`, as does `setText`; there both indexes are brought inside the new content and
 * `onChange` is called. `focus` and `blur` change the focus, and `blur` reports the end of
 * editing. Drawing settles the scroll that `pointAt` uses to turn a click into a caret position.
 */
#include "host/overlay/TextField.h"

#include "host/Clock.h"
#include "host/Window.h"
#include "host/overlay/Painter.h"
#include "host/overlay/Palette.h"
#include "runtime/Text.h"

#include <algorithm>
#include <cmath>

namespace duzeva::host {

namespace {

// The sizes in a window of 1280x720, which `OverlayScale` grows with the window. The letters follow the field's height.
constexpr float RADIUS = 8;
constexpr float BORDER = 2;
constexpr float PADDING = 12;
constexpr float CARET_WIDTH = 2;
constexpr double CARET_BLINK_MS = 1000;
constexpr Color IDLE_BORDER = Color::fromRgb(0x9AA3A6);

OverlayScale windowScale() {
    return OverlayScale({static_cast<float>(window().width()), static_cast<float>(window().height())});
}

// The height is in pixels already, so no window scale is applied: 40 gives 16, while 20 gives 8,
// raised to 12.
FontStyle styleFor(const Rect& bounds) {
    return {std::clamp(static_cast<int>(bounds.height * 0.42f), 12, 48)};
}

// Line feeds and tabs go too, which keeps pasted text on one line.
std::u32string printablePart(const std::string& content) {
    std::u32string characters = text::codePoints(content);
    std::erase_if(characters, [](char32_t character) { return character < U' ' || character == U'\x7F'; });
    return characters;
}

/// The handler is a copy, because it may dispose the field.
void notify(TextField::Handler handler, const std::string& content) {
    if (handler) {
        handler(content);
    }
}

} // namespace

std::string TextField::text() const {
    return text::fromCodePoints(_content);
}

void TextField::setText(const std::string& text) {
    const std::u32string content = printablePart(text);
    // A change handler that writes the same text back must not move the caret.
    if (content != _content) {
        setContent(content, content.size());
    }
}

void TextField::setEnabled(bool enabled) {
    _enabled = enabled;
    // The flag is set before the blur, so an `onEndEdit` handler that calls `focus` is turned
    // away.
    if (!enabled) {
        blur();
    }
}

void TextField::setVisible(bool visible) {
    _visible = visible;
    if (!visible) {
        blur();
    }
}

void TextField::focus() {
    if (_focused || !_visible || !_enabled || _disposed) {
        return;
    }
    if (!_freeFocus || _freeFocus()) {
        _focused = true;
        moveCaret(_content.size(), false);
    }
}

void TextField::blur() {
    // Clearing the flag first makes a `blur` from within the handler return at once, so the end is
    // reported once.
    if (!std::exchange(_focused, false)) {
        return;
    }
    _anchor = _caret;
    notify(onEndEdit, text());
}

std::string TextField::selectedText() const {
    const auto [start, end] = selection();
    return text::fromCodePoints(_content.substr(start, end - start));
}

void TextField::dispose() {
    onChange = nullptr;
    onEndEdit = nullptr;
    onPlace = {};
    _disposed = true;
    _focused = false;
}

void TextField::handleKey(const KeyPress& press) {
    const auto [start, end] = selection();
    // With 2 to 5 selected, Left without Shift goes to 2 and Right to 5, wherever the caret stood.
    const bool leavesSelection = start != end && !press.shift;
    const std::size_t before = _caret > 0 ? _caret - 1 : 0;
    const std::size_t after = std::min(_caret + 1, _content.size());
    switch (press.key) {
    case Key::Text:
        replaceSelection(press.text);
        break;
    case Key::Escape:
    case Key::Enter:
        blur();
        break;
    case Key::Backspace:
        erase(before);
        break;
    case Key::Delete:
        erase(after);
        break;
    case Key::Left:
        moveCaret(leavesSelection ? start : before, press.shift);
        break;
    case Key::Right:
        moveCaret(leavesSelection ? end : after, press.shift);
        break;
    case Key::Home:
        moveCaret(0, press.shift);
        break;
    case Key::End:
        moveCaret(_content.size(), press.shift);
        break;
    case Key::SelectAll:
        _anchor = 0;
        moveCaret(_content.size(), true);
        break;
    case Key::Copy:
        copySelection();
        break;
    case Key::Cut:
        copySelection();
        replaceSelection("");
        break;
    case Key::Paste:
        replaceSelection(window().clipboardText());
        break;
    }
}

void TextField::pointAt(Painter& painter, float screenX, bool extendSelection) {
    const std::u32string& shown = shownText();
    float left = textArea().x - _scroll;
    std::size_t position = 0;
    for (; position < shown.size(); ++position) {
        const float width = painter.textWidth({&shown[position], 1}, styleFor(_bounds));
        // The middle of a character decides: for one from 100 to 110 pixels, 104 puts the caret
        // before it and 106 goes on. Past the last character the loop ends with the position at
        // the end.
        if (screenX < left + width / 2) {
            break;
        }
        left += width;
    }
    moveCaret(position, extendSelection);
}

void TextField::draw(Painter& painter) {
    const OverlayScale size = windowScale();
    const float border = size(BORDER);
    painter.fillRounded(_bounds, size.radius(RADIUS), _focused ? palette::BRASS : IDLE_BORDER);
    painter.fillRounded(inset(_bounds, border, border), size.radius(RADIUS - BORDER),
                        _enabled ? palette::WHITE : palette::CREAM);

    const Rect area = textArea();
    const FontStyle style = styleFor(_bounds);
    const std::u32string& shown = shownText();
    const auto offsetOf = [&](std::size_t position) { return painter.textWidth({shown.data(), position}, style); };
    // Must come before `_scroll` is read for `left`, or the text would be drawn at the last
    // frame's scroll.
    scrollToCaret(offsetOf(_caret), offsetOf(shown.size()));

    const float left = area.x - _scroll;
    const float middle = area.y + area.height / 2;
    const float markHeight = std::round(1.25f * static_cast<float>(style.size));
    const float markTop = std::round(middle - markHeight / 2);
    const auto [start, end] = selection();

    painter.setClip(area);
    painter.fill({left + offsetOf(start), markTop, offsetOf(end) - offsetOf(start), markHeight},
                 palette::faded(palette::BRASS, 0.45f));
    if (shown.empty()) {
        painter.drawText(_promptCharacters, left, middle, style, palette::faded(palette::INK, 0.5f));
    }
    painter.drawText(shown, left, middle, style, palette::faded(palette::INK, _enabled ? 1 : 0.6f));
    // Time counts from the last caret move, so the caret shows for 500 ms after a move before it
    // first goes out.
    if (_focused && std::fmod(clock().elapsedMs() - _caretMovedMs, CARET_BLINK_MS) < CARET_BLINK_MS / 2) {
        painter.fill({left + offsetOf(_caret), markTop, size(CARET_WIDTH), markHeight}, palette::NAVY);
    }
    painter.setClip(std::nullopt);
}

void TextField::scrollToCaret(float caretOffset, float textWidth) {
    const float room = std::max(0.0f, textArea().width - windowScale()(CARET_WIDTH));
    // With room for 100 pixels and the caret at 180, a scroll of 0 becomes 80. `room` is kept from
    // going below zero because `std::clamp` needs its lower bound not above its upper.
    _scroll = _focused ? std::clamp(_scroll, caretOffset - room, caretOffset) : 0;
    // Takes back scroll that shortened text no longer fills: with room for 100, text cut to 120
    // pixels brings a scroll of 80 down to 20.
    _scroll = std::max(0.0f, std::min(_scroll, textWidth - room));
}

void TextField::moveCaret(std::size_t position, bool extendSelection) {
    _caret = position;
    if (!extendSelection) {
        _anchor = position;
    }
    _caretMovedMs = clock().elapsedMs();
}

void TextField::replaceSelection(const std::string& text) {
    const auto [start, end] = selection();
    const std::u32string inserted = printablePart(text);
    setContent(_content.substr(0, start) + inserted + _content.substr(end), start + inserted.size());
}

void TextField::erase(std::size_t towards) {
    // With nothing selected, the character beside the caret is selected first: Backspace at 3
    // selects 2 to 3. At the end of the text it would pass, `towards` equals the caret, so nothing
    // is removed and `onChange` is not called.
    if (_anchor == _caret) {
        _anchor = towards;
    }
    replaceSelection("");
}

void TextField::copySelection() const {
    if (!_password && _anchor != _caret) {
        window().setClipboardText(selectedText());
    }
}

void TextField::setContent(std::u32string content, std::size_t caret) {
    const bool changed = content != _content;
    _content = std::move(content);
    // Both indexes are moved before the handler runs, as it may read the selection or set another
    // text.
    moveCaret(caret, false);
    if (changed) {
        notify(onChange, text());
    }
}

std::pair<std::size_t, std::size_t> TextField::selection() const {
    return {std::min(_anchor, _caret), std::max(_anchor, _caret)};
}

const std::u32string& TextField::shownText() const {
    if (!_password) {
        return _content;
    }
    // One mark for each code point, so a position means the same in the marks as in the content.
    _marks.assign(_content.size(), U'•');
    return _marks;
}

void TextField::setPrompt(std::string prompt) {
    _promptCharacters = text::codePoints(prompt);
    _prompt = std::move(prompt);
}

Rect TextField::textArea() const {
    const OverlayScale size = windowScale();
    return inset(_bounds, size(PADDING), size(BORDER));
}

} // namespace duzeva::host
