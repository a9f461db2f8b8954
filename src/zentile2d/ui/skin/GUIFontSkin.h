#pragma once

#include "zentile2d/callbacks/GCallback.h"
#include "zentile2d/input/IGFocusable.h"
#include "zentile2d/ui/skin/GUISkin.h"

namespace duzeva::zentile {

class GKeyboardInput;
class GTextFormat;
class GTextureFont;
class GTextureTextRenderer;

/// Shows its element's model as text. With `inputEnabled` a click gives it the focus, and keys then edit the model.
class GUIFontSkin : public GUISkin, public IGFocusable {
public:
    static void describe(ClassBuilder<GUIFontSkin>& c);

    explicit GUIFontSkin(const std::string& id = {}, GTextureFont* font = nullptr, double fontScale = 1,
                         bool autoSize = true, GUIFontSkin* origin = nullptr);

    /// Holds the font, the alignment and the wrapping.
    const Ref<GTextureTextRenderer>& textRenderer() const { return z2d_textRenderer; }

    Ref<GTexture> getTexture() const override;
    double getMinWidth() override;
    double getMinHeight() override;
    /// Not while its caret blinks.
    bool keepsItsDraws() const override;
    bool render(double left, double top, double right, double bottom, double inRed, double inGreen, double inBlue,
                double inAlpha) override;
    void elementModelChanged_handler(GUIElement* element) override;
    /// The clone has no format, no listeners and the default `restrictedChars`.
    Ref<GUISkin> clone() override;
    void dispose() override;

    void captureMouseInput(GMouseInput* input) override;
    void gotFocus() override;
    void lostFocus() override;
    void keyboard_handler(GKeyboardInput* input);

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;
    void bindPrototypeDefault(GPrototype* prototype);

    /// In radians.
    double rotation = 0;
    Ref<GTextFormat> format;
    bool inputEnabled = false;
    /// The characters that can be typed, in UTF-8: at first the digits, the full stop and a to z. One text, not a list
    /// of one-character texts, as every label of the game has a skin.
    std::string restrictedChars = "0123456789.abcdefghijklmnopqrstuvwxyz";
    GCallback0 onEnter;

private:
    void edit(const GKeyboardInput& input);

    Ref<GTextureTextRenderer> z2d_textRenderer;
};

} // namespace duzeva::zentile
