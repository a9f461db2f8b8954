/*
 * Draws an element's text through a text renderer and turns key presses into changes of the
 * element's model. Text flows both ways: a model change is copied into the renderer, and after a
 * key press the renderer's edited text is written back to the model. The renderer also holds the
 * cursor, so drawing, measuring and editing share its state. The keyboard is listened to between
 * gotFocus and lostFocus, and dispose ends the listening too. Drawing goes through the base class
 * first, which may put it off until the batch is flushed.
 */
#include "zentile2d/ui/skin/GUIFontSkin.h"

#include "runtime/Number.h"
#include "runtime/Text.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/input/GFocusManager.h"
#include "zentile2d/input/GKeyboardInput.h"
#include "zentile2d/input/GMouseInput.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/text/GTextureTextRenderer.h"
#include "zentile2d/textures/GTexture.h"
#include "zentile2d/ui/element/GUIElement.h"

#include <algorithm>

namespace duzeva::zentile {

namespace {

constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_ENTER = 13;
constexpr int KEY_LEFT = 37;
constexpr int KEY_RIGHT = 39;
constexpr int KEY_DELETE = 46;

/// Cuts a colour channel to the eight bits that a packed colour has for it.
double toEightBits(double channel) {
    // A channel of 1 becomes 255 and returns as 1; values between two steps of 1/255 do not
    // survive unchanged.
    return (toInt(channel * 255) & 0xFF) / 255.0;
}

} // namespace

void GUIFontSkin::describe(ClassBuilder<GUIFontSkin>& c) {
    c.base<GUISkin>()
        .path("com.zentile2d.ui.skin.GUIFontSkin")
        .extension(GPrototypeInfo{.name = "fontSkin"})
        .constructor<std::string, GTextureFont*, double, bool, GUIFontSkin*>()
        .property("rotation", &GUIFontSkin::rotation, drawnField(&GUIFontSkin::rotation))
        .property("inputEnabled", &GUIFontSkin::inputEnabled);
}

GUIFontSkin::GUIFontSkin(const std::string& id, GTextureFont* font, double fontScale, bool autoSize,
                         GUIFontSkin* origin)
    : GUISkin(id, origin), z2d_textRenderer(make<GTextureTextRenderer>()) {
    z2d_textRenderer->setAutoSize(autoSize);
    z2d_textRenderer->setTextureFont(font);
    z2d_textRenderer->setFontScale(fontScale);
    // Whoever holds the renderer may change the text or the font straight on it.
    z2d_textRenderer->onMeasureChanged = [skin = Weak<GUIFontSkin>(this)] {
        // The renderer is handed out and can outlive the skin, so it holds the skin weakly. A
        // strong reference would also form a cycle, as the skin owns the renderer.
        if (GUIFontSkin* alive = skin.get()) {
            alive->sizeChanged();
        }
    };
}

Ref<GTexture> GUIFontSkin::getTexture() const {
    const auto& font = z2d_textRenderer->textureFont();
    return font ? font->texture : nullptr;
}

double GUIFontSkin::getMinWidth() {
    return z2d_textRenderer->autoSize() ? z2d_textRenderer->width() : 0;
}

double GUIFontSkin::getMinHeight() {
    return z2d_textRenderer->autoSize() ? z2d_textRenderer->height() : 0;
}

bool GUIFontSkin::keepsItsDraws() const {
    return !z2d_textRenderer->enableCursor;
}

bool GUIFontSkin::render(double left, double top, double right, double bottom, double inRed, double inGreen,
                         double inBlue, double inAlpha) {
    GTextureTextRenderer& renderer = *z2d_textRenderer;
    renderer.format = format;
    renderer.blendMode = blendMode;
    // Snapping comes before the base call, which stores the edges for a deferred draw.
    snap(left, top, right, bottom);
    if (!GUISkin::render(left, top, right, bottom, inRed, inGreen, inBlue, inAlpha)) {
        return false;
    }
    // The incoming colour is multiplied in only when the skin really draws. The base class stored
    // it unmultiplied, so a deferred draw, which enters this method again, applies the skin's own
    // colour once.
    renderer.red = red * inRed;
    renderer.green = green * inGreen;
    renderer.blue = blue * inBlue;
    renderer.alpha = alpha * inAlpha;
    renderer.setWidth(right - left);
    renderer.setHeight(bottom - top);
    renderer.render(left, top, 1, 1, rotation, 1, 1, 1, 1);
    return true;
}

void GUIFontSkin::elementModelChanged_handler(GUIElement* element) {
    z2d_textRenderer->setText(element->model());
}

Ref<GUISkin> GUIFontSkin::clone() {
    const GTextureTextRenderer& renderer = *z2d_textRenderer;
    const auto copy = make<GUIFontSkin>("", renderer.textureFont(), renderer.fontScale(), renderer.autoSize(),
                                        as<GUIFontSkin>(originOrSelf()));
    // The three colour channels are cut to eight bits, while alpha is copied at full precision, so
    // copyColorTo would not give the same result.
    copy->red = toEightBits(red);
    copy->green = toEightBits(green);
    copy->blue = toEightBits(blue);
    copy->alpha = alpha;
    copy->blendMode = blendMode;
    copy->rotation = rotation;
    copy->inputEnabled = inputEnabled;
    copy->z2d_textRenderer->setVAlign(renderer.vAlign());
    copy->z2d_textRenderer->setHAlign(renderer.hAlign());
    copy->z2d_textRenderer->setWordWrap(renderer.wordWrap());
    copy->z2d_textRenderer->z2d_pivotX = renderer.z2d_pivotX;
    copy->z2d_textRenderer->z2d_pivotY = renderer.z2d_pivotY;
    return copy;
}

void GUIFontSkin::dispose() {
    // The skin may be disposed while it has the focus, and its handler would then stay registered
    // with the global keyboard callback.
    Zentile2D::getInstance()->onKeyboardInput.remove(bound(this, &GUIFontSkin::keyboard_handler));
    GUISkin::dispose();
}

void GUIFontSkin::captureMouseInput(GMouseInput* input) {
    // The focus is taken on release, not on press. The renderer below gets the input in either
    // case, even with inputEnabled off.
    if (inputEnabled && input->type == GMouseInputType::MOUSE_UP) {
        GFocusManager::setFocus(this);
    }
    z2d_textRenderer->captureMouseInput(input);
}

void GUIFontSkin::gotFocus() {
    z2d_textRenderer->enableCursor = true;
    // The caret shows from the next frame on, also in a tree that repeated its draws until now.
    noteDrawChange();
    Zentile2D::getInstance()->onKeyboardInput.add(bound(this, &GUIFontSkin::keyboard_handler));
}

void GUIFontSkin::lostFocus() {
    Zentile2D::getInstance()->onKeyboardInput.remove(bound(this, &GUIFontSkin::keyboard_handler));
    z2d_textRenderer->enableCursor = false;
    noteDrawChange();
}

void GUIFontSkin::keyboard_handler(GKeyboardInput* input) {
    // Being subscribed is not enough: the focus is checked again for each input, and anything but
    // a key press is ignored.
    if (!GFocusManager::hasFocus(this) || input->type != GKeyboardInputType::KEY_DOWN) {
        return;
    }
    edit(*input);
    // Looked up after the edit, because an onEnter listener may have detached the skin. Without an
    // element the edit stays in the renderer.
    if (const auto owner = element()) {
        owner->setModel(z2d_textRenderer->text());
    }
}

void GUIFontSkin::edit(const GKeyboardInput& input) {
    GTextureTextRenderer& renderer = *z2d_textRenderer;
    // The model may have become shorter since the cursor was placed.
    const int length = renderer.textLength();
    // With the cursor at 8 and a text cut to 3, both ends become 3. The replace calls below need a
    // start within the text, or the string would throw.
    const int start = std::clamp(renderer.cursorStartIndex, 0, length);
    const int end = std::clamp(renderer.cursorEndIndex, 0, length);
    // Sets both ends to one index, so a selected range collapses after a key that moves the
    // cursor.
    const auto moveCursor = [&](int index) { renderer.cursorStartIndex = renderer.cursorEndIndex = index; };
    const auto replace = [&](int first, int count, const std::u16string& insertion) {
        std::u16string units = text::toUtf16(renderer.text());
        // Positions count UTF-16 units, not UTF-8 bytes, hence the conversion there and back.
        units.replace(static_cast<std::size_t>(first), static_cast<std::size_t>(count), insertion);
        renderer.setText(text::fromUtf16(units));
    };

    switch (input.keyCode) {
    case KEY_BACKSPACE:
        if (start > 0) {
            // In "abc" with the cursor at 2 this removes the "b" and leaves the cursor at 1. At 0
            // there is nothing before the cursor, and the key does nothing.
            replace(start - 1, 1, {});
            moveCursor(end - 1);
        }
        break;
    case KEY_ENTER:
        onEnter.dispatch();
        break;
    case KEY_LEFT:
        moveCursor(std::max(end - 1, 0));
        break;
    case KEY_RIGHT:
        moveCursor(std::min(end + 1, length));
        break;
    case KEY_DELETE:
        // The cursor stays where it is, as the text after it moves up. At the end of the text the
        // replace has no unit to remove and changes nothing.
        replace(start, 1, {});
        break;
    default:
        // The test for an empty text is needed because find reports an empty string as present
        // everywhere. With the default characters "a" is inserted and "A" is dropped.
        const std::string typed = text::fromCodePoint(static_cast<char32_t>(input.charCode));
        // A character's UTF-8 bytes are found only where that whole character stands.
        if (!typed.empty() && restrictedChars.find(typed) != std::string::npos) {
            replace(start, 0, text::toUtf16(typed));
            moveCursor(end + 1);
        }
    }
}

Ref<GPrototype> GUIFontSkin::getPrototype(GPrototype* prototype) {
    return GUISkin::getPrototype(GPrototypeFactory::z2d_getPrototype(prototype, this, "fontSkin"));
}

void GUIFontSkin::bindPrototypeDefault(GPrototype* prototype) {
    GUISkin::bindPrototype(prototype);
    GPrototypeFactory::z2d_bindPrototype(this, prototype, "fontSkin");
}

void GUIFontSkin::bindPrototype(GPrototype* prototype) {
    // All values are bound before the registration, so the skin is not put under its new id half
    // filled. bindPrototypeDefault alone binds without registering.
    bindPrototypeDefault(prototype);
    registerFrom(*prototype);
}

} // namespace duzeva::zentile
