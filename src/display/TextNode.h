#pragma once

#include "display/BitmapFont.h"
#include "display/DisplayNode.h"

namespace duzeva::host {
struct KeyPress;
}

namespace duzeva::display {

enum class TextAlign { Left, Center, Right };

/// A text in a bitmap font, laid out in a box from its top left corner. Its size is the box's, set directly. In input
/// mode it can hold the stage's focus, and then edits its text from the keys that the stage hands it.
class TextNode final : public DisplayNode {
public:
    /// What input mode shows in place of each character of a password.
    static constexpr char16_t PASSWORD_MASK = u'*';

    const std::string& text() const { return _text; }
    void setText(const std::string& text);

    /// Without a font, nothing is drawn or measured.
    const Ref<BitmapFont>& font() const { return _font; }
    void setFont(BitmapFont* font);
    /// Glyphs are drawn at this factor of the font's size.
    double fontScale() const { return _fontScale; }
    void setFontScale(double scale);
    /// 0xRRGGBB.
    std::uint32_t color = 0;
    TextAlign align() const { return _align; }
    void setAlign(TextAlign align);
    /// Extra room after each glyph, in font pixels.
    double tracking() const { return _tracking; }
    void setTracking(double tracking);
    bool wordWrap() const { return _wordWrap; }
    void setWordWrap(bool wordWrap);
    /// Lines wrap after a space or a full stop rather than anywhere.
    bool wordWrapWhitespace() const { return _wordWrapWhitespace; }
    void setWordWrapWhitespace(bool value);
    /// How glyph corners snap to whole pixels of the parent's space.
    PixelSnap pixelSnap = PixelSnap::Ceil;

    void setWidth(double width) override;
    void setHeight(double height) override;
    Bounds localBounds() const override { return {0, 0, _boxWidth, _boxHeight}; }
    /// Without a font it shows nothing, and takes nothing.
    bool hitsContent(Point local) const override;

    /// The laid-out text's size, in the node's own space.
    double textWidth() const;
    double textHeight() const;
    /// The layout, as of the current text and box.
    const TextLines& lines() const;

    // Input mode

    bool inputEnabled = false;
    /// Shows each character as `PASSWORD_MASK`; `text` still reads what was typed.
    bool displayAsPassword() const { return _displayAsPassword; }
    void setDisplayAsPassword(bool value);
    bool focused() const { return _focused; }
    /// The caret's place, in code points from the start of the text.
    std::size_t caret() const { return _caret; }
    void setCaret(std::size_t caret);
    /// The caret's place nearest to a point in this node's space: before the character whose first half holds it, on
    /// the line at that height, or at the line's end.
    std::size_t caretAt(Point local) const;
    /// Typed text goes in at the caret; Backspace, Delete, Left, Right, Home, End and Enter edit and move it. Other
    /// keys, and every key outside input mode, change nothing.
    void edit(const host::KeyPress& press);
    /// Whether the typing changed the text since the last call.
    bool takeChange() { return std::exchange(_changed, false); }

    /// The stage raises these: a change at most once a frame, after the typing that made it.
    Listeners<> onChange;
    Listeners<> onEnter;

protected:
    void drawContent(DrawContext& context, const Affine& world, double alpha) const override;

private:
    friend class DisplayStage;

    void invalidate() { _dirty = true; }
    std::u16string shownUnits() const;
    double caretX() const;

    std::string _text;
    Ref<BitmapFont> _font;
    double _fontScale = 1;
    TextAlign _align = TextAlign::Left;
    double _tracking = 0;
    bool _wordWrap = false;
    bool _wordWrapWhitespace = true;
    double _boxWidth = 100;
    double _boxHeight = 100;
    bool _displayAsPassword = false;
    bool _focused = false;
    bool _changed = false;
    std::size_t _caret = 0;

    mutable bool _dirty = true;
    mutable TextLines _lines;
};

} // namespace duzeva::display
