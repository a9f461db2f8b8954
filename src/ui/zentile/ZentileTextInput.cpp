/*
 * Lets the player edit a text in an engine font skin and reports changes and the Enter key. Focus
 * is kept twice, as the control's `_focused` and as the engine's focused skin, and `setFocused`,
 * `restyle` and `onFocusHitTest` bring the two together. Each frame `onFrame` feeds the host's
 * keys to the focused skin and then compares its text with the last one reported. Changes of
 * format or colour go through `restyle`, because they may replace the skin that holds the text,
 * the listener and the focus.
 */
#include "ui/zentile/ZentileTextInput.h"

#include "host/Input.h"
#include "runtime/Text.h"
#include "ui/base/UIFramework.h"
#include "zentile2d/input/GFocusManager.h"
#include "zentile2d/input/GKeyboardInput.h"
#include "zentile2d/text/GTextureTextRenderer.h"
#include "zentile2d/ui/skin/GUIFontSkin.h"

namespace duzeva::ui {

using zentile::GFocusManager;

namespace {

/// The engine's codes for the keys that edit a text.
constexpr std::pair<host::Key, int> KEY_CODES[] = {
    {host::Key::Backspace, 8}, {host::Key::Enter, 13},  {host::Key::Left, 37},
    {host::Key::Right, 39},    {host::Key::Delete, 46},
};

/// The engine's context reports no keys, so a focused field fetches this frame's from the host.
void typeInto(zentile::GUIFontSkin& skin) {
    // A press carries either a key code or a character, with 0 for the other: the text "ab"
    // becomes (0, 97) and (0, 98), and Backspace adds (8, 0).
    const auto press = [&](int keyCode, int charCode) {
        skin.keyboard_handler(make<zentile::GKeyboardInput>(zentile::GKeyboardInputType::KEY_DOWN, keyCode, charCode));
    };
    for (const host::KeyPress& pressed : host::input().snapshot().keys) {
        for (const char32_t character : text::codePoints(pressed.text)) {
            press(0, static_cast<int>(character));
        }
        for (const auto& [key, code] : KEY_CODES) {
            if (key == pressed.key) {
                press(code, 0);
            }
        }
    }
}

} // namespace

ZentileTextInput::ZentileTextInput(UIFramework* framework)
    : ZentileUIControl(framework), _promptLabel(make<ZentileLabel>(framework)), _label(make<ZentileLabel>(framework)) {
    // The prompt goes in first, so the editable label lies above it.
    _element->addChild(_promptLabel->element());
    _element->addChild(_label->element());
    _element->mouseEnabled = true;
    framework->onMouseClick().add(bound(this, &ZentileTextInput::onFocusHitTest));
    framework->addFrameListener(bound(this, &ZentileTextInput::onFrame));
}

void ZentileTextInput::describe(ClassBuilder<ZentileTextInput>& c) {
    using Input = ZentileTextInput;
    c.base<UIControl>()
        .property("text", &Input::text, &Input::setText)
        .property("textFormat", &Input::textFormat, &Input::setTextFormat)
        .property("textColor", &Input::textColor, &Input::setTextColor)
        .property("wordWrap", &Input::wordWrap, &Input::setWordWrap)
        .property("maxMeasuredWidth", &Input::maxMeasuredWidth, &Input::setMaxMeasuredWidth)
        .property("promptText", &Input::promptText, &Input::setPromptText)
        .property("promptTextFormat", &Input::promptTextFormat, &Input::setPromptTextFormat)
        .property("displayAsPassword", &Input::displayAsPassword, &Input::setDisplayAsPassword)
        .property("focused", &Input::focused, &Input::setFocused)
        .writeOnly("changesOften", [](Input&, bool) {});
}

std::string ZentileTextInput::text() const {
    // Read from the skin's renderer, because that is where typing lands.
    const Ref skin = _label->fontSkin();
    return skin ? skin->textRenderer()->text() : std::string();
}

void ZentileTextInput::setText(const std::string& text) {
    // Text set by code is reported as well, on the next frame. Going from "a" to "b" and back to
    // "a" before that frame reports nothing, since only the end result is compared.
    _textMayHaveChanged = true;
    _label->setText(text);
    updatePrompt();
}

void ZentileTextInput::setTextFormat(UITextFormat* format) {
    restyle([&] { _label->setTextFormat(format); });
}

void ZentileTextInput::setTextColor(int color) {
    restyle([&] { _label->setTextColor(color); });
}

void ZentileTextInput::setDisplayAsPassword(bool displayAsPassword) {
    // Remembered apart from the skin, so that `restyle` can mask the next one, or the first if
    // there is none yet.
    _displayAsPassword = displayAsPassword;
    if (const Ref skin = _label->fontSkin()) {
        skin->textRenderer()->setMasked(displayAsPassword);
    }
}

void ZentileTextInput::setFocused(bool focused) {
    if (std::exchange(_focused, focused) == focused) {
        return;
    }
    const Ref skin = _label->fontSkin();
    // When focus ends, the engine's focus is cleared only if this skin holds it. On a tap that
    // moves to another field, that field may have taken it already and must keep it.
    if (GFocusManager::hasFocus(skin) != focused) {
        GFocusManager::setFocus(focused ? skin.get() : nullptr);
    }
    updatePrompt();
}

void ZentileTextInput::setNativeWidth(double width) {
    ZentileUIControl::setNativeWidth(width);
    _promptLabel->setWidth(width);
    _label->setWidth(width);
}

void ZentileTextInput::setNativeHeight(double height) {
    ZentileUIControl::setNativeHeight(height);
    _promptLabel->setHeight(height);
    _label->setHeight(height);
}

void ZentileTextInput::setNativeRotation(double degrees) {
    _promptLabel->setRotation(degrees);
    _label->setRotation(degrees);
}

void ZentileTextInput::dispose() {
    _framework->removeFrameListener(bound(this, &ZentileTextInput::onFrame));
    _framework->onMouseClick().remove(bound(this, &ZentileTextInput::onFocusHitTest));
    // Must come before the format is dropped: `restyle` gives the focus to whatever skin it finds
    // while `_focused` is still set.
    setFocused(false);
    // Goes through `restyle`, which takes the Enter listener off the old skin. The labels are
    // still needed for that, so they are disposed of later.
    setTextFormat(nullptr);
    _onChange.removeAll();
    _onEnter.removeAll();
    _promptLabel->dispose();
    _label->dispose();
    ZentileUIControl::dispose();
}

void ZentileTextInput::restyle(const std::function<void()>& change) {
    _textMayHaveChanged = true;
    if (const Ref old = _label->fontSkin()) {
        old->onEnter.remove(bound(this, &ZentileTextInput::onEnterKey));
        // Copies what was typed from the old skin into the label, so that the skin built by
        // `change` starts with it. Without an old skin the label's own text is left as it is.
        _label->setText(text());
        if (GFocusManager::hasFocus(old)) {
            GFocusManager::setFocus(nullptr);
        }
    }
    change();
    if (const Ref skin = _label->fontSkin()) {
        skin->onEnter.add(bound(this, &ZentileTextInput::onEnterKey));
        skin->inputEnabled = true;
        skin->textRenderer()->setMasked(_displayAsPassword);
        // `_focused` is untouched by the release above, so it still tells whether the new skin
        // should take over the editing.
        if (_focused) {
            GFocusManager::setFocus(skin);
        }
    }
    updatePrompt();
}

void ZentileTextInput::updatePrompt() {
    // Typing needs no call here: a focused field hides its prompt already, and losing the focus
    // works it out again.
    _promptLabel->setVisible(!_focused && text().empty());
}

void ZentileTextInput::onFrame() {
    // Its text changes only as it is set here or typed, which needs the focus; most frames no field has either.
    if (!_textMayHaveChanged && GFocusManager::hasFocus(nullptr)) {
        return;
    }
    // Cleared before the keys are typed, so that a handler which sets the text raises it again for
    // the next frame.
    _textMayHaveChanged = false;
    Ref skin = _label->fontSkin();
    if (skin && GFocusManager::hasFocus(skin)) {
        typeInto(*skin);
        // What was typed may have led a handler to give the label another skin.
        skin = _label->fontSkin();
    }
    // Compared where it lies: every field of every kept screen, shown or not, gets here while any field has the focus.
    static const std::string NO_TEXT;
    if (const std::string& current = skin ? skin->textRenderer()->text() : NO_TEXT; current != _prevText) {
        // Stored before the signal: a listener may set the text or replace the skin, and `current`
        // refers to the renderer's own string.
        _prevText = current;
        _onChange.dispatch();
    }
}

bool ZentileTextInput::liesAt(double x, double y) const {
    // Worked out only when the player taps: the field lies where the last frame drew it.
    const zentile::GPoint corner = localToGlobal({0, 0});
    // The left and top edges count and the right and bottom ones do not: a field at x = 10 with a
    // width of 100 takes 10 but not 110, so fields side by side never both match.
    return x >= corner.x && y >= corner.y && x < corner.x + width() && y < corner.y + height();
}

void ZentileTextInput::onFocusHitTest(double x, double y) {
    const bool isUsable = enabled() && visible();
    // Runs for every click the framework reports, so a tap elsewhere, or on a disabled or hidden
    // field, ends the focus.
    setFocused(isUsable && liesAt(x, y));

    // The skin takes the engine's focus by itself, knowing nothing of the control's state.
    if (const Ref skin = _label->fontSkin(); skin && !isUsable && GFocusManager::hasFocus(skin)) {
        // `setFocused(false)` returns early when `_focused` was already false, so it cannot be
        // relied on to release the engine's focus here.
        GFocusManager::setFocus(nullptr);
    }
}

} // namespace duzeva::ui
