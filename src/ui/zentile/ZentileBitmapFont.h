#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::zentile {
class GTextureFont;
class GUIFontSkin;
} // namespace duzeva::zentile

namespace duzeva::ui {

class UITextFormat;

/// One size of one face, with or without an outline.
class ZentileBitmapFont final : public virtual Object {
public:
    /// `face` and `size` are those that the font's description gives. A name such as "Arial-2" says that the glyphs
    /// have an outline of 2 pixels.
    ZentileBitmapFont(zentile::GTextureFont* font, std::string face, int size, const std::string& name);

    /// The face and the size.
    const Ref<UITextFormat>& textFormat() const { return _textFormat; }
    const std::string& fontFace() const;
    int size() const;
    int outlineSize() const { return _outlineSize; }
    bool hasOutline() const { return _outlineSize > 0; }
    /// Elements draw with clones of it.
    const Ref<zentile::GUIFontSkin>& skin() const { return _skin; }

    std::string toString() const override;
    void dispose();

private:
    Ref<zentile::GUIFontSkin> _skin;
    Ref<UITextFormat> _textFormat;
    int _outlineSize = 0;
};

} // namespace duzeva::ui
