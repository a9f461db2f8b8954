#pragma once

#include "zentile2d/text/GTextureFont.h"

#include <string_view>
#include <vector>

namespace duzeva::display {
struct TextBox;
struct TextMeasures;
} // namespace duzeva::display

namespace duzeva::zentile {

/// One slot of a laid-out text. A line break has one too, but a character without a glyph has none.
struct GTextureCharRenderable {
    /// The glyph's metrics in font pixels; 0 without a glyph.
    double glyphWidth() const;
    double advance() const;
    double xoffset() const;
    double yoffset() const;

    int z2d_charCode = 0;
    Ref<GTextureChar> fontChar;
    /// The pen, and the top of the line, in the box.
    double x = 0;
    double y = 0;
    int line = 0;
    /// Never drawn.
    bool whiteSpace = false;
    /// Its character's place in the text.
    std::size_t textIndex = 0;
};

/// Lays texts out in a bitmap font: it fills the slots, measures the text and aligns its lines.
class GTextLayout {
public:
    /// The font must outlive it. With `warnMissingChars`, each character that the font lacks is logged.
    GTextLayout(const GTextureFont& font, bool warnMissingChars);

    /// Fills `chars` with the slots of the UTF-16 `units` laid out in `box`, and gives what the text measures.
    display::TextMeasures run(std::u16string_view units, const display::TextBox& box,
                              std::vector<GTextureCharRenderable>& chars) const;

private:
    const GTextureFont& _font;
    bool _warnMissingChars;
};

} // namespace duzeva::zentile
