#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace duzeva::display {

/// A glyph's metrics, in font pixels.
struct GlyphMetrics {
    /// The width of its picture.
    double width = 0;
    double advance = 0;
    /// From the pen, and from the top of the line, to the picture's corner.
    double xoffset = 0;
    double yoffset = 0;
};

/// What a layout asks of a font.
class GlyphSource {
public:
    virtual ~GlyphSource() = default;

    /// Nothing for a UTF-16 unit that the font has no glyph for; the layout leaves such a unit out.
    virtual std::optional<GlyphMetrics> glyph(char16_t code) const = 0;
    /// How much nearer, or further, the second glyph moves after the first, in font pixels.
    virtual double kerning(char16_t first, char16_t second) const = 0;
};

/// One slot of a laid-out text. A line break has one too, without a glyph; a unit without a glyph has none.
struct TextSlot {
    char16_t code = 0;
    std::optional<GlyphMetrics> glyph;
    /// The pen, and the top of the line, in the box.
    double x = 0;
    double y = 0;
    int line = 0;
    /// Never drawn.
    bool whiteSpace = false;
    /// Its unit's place in the text.
    std::size_t textIndex = 0;

    double glyphWidth() const { return glyph ? glyph->width : 0; }
    double advance() const { return glyph ? glyph->advance : 0; }
    double xoffset() const { return glyph ? glyph->xoffset : 0; }
    double yoffset() const { return glyph ? glyph->yoffset : 0; }
};

/// The box that a text is laid out in, and how.
struct TextBox {
    /// Glyphs are drawn at this factor of their size.
    double scale = 1;
    /// The font's line height, and the distance from one line's top to the next, both already scaled.
    double lineHeight = 0;
    double linePitch = 0;
    /// Extra room after each glyph, in font pixels.
    double tracking = 0;
    /// The box grows to fit the text, which then never wraps; otherwise it stays `width` by `height`.
    bool autoSize = false;
    double width = 0;
    double height = 0;
    /// Without it, a boxed text ends at the first glyph that does not fit.
    bool wordWrap = false;
    /// Lines wrap after a space or a full stop, instead of anywhere.
    bool wordWrapWhitespace = true;
    /// The share of the spare room, 0 to 1, that lies left of each line, and above the block of lines.
    double shareBeforeX = 0;
    double shareBeforeY = 0;
};

/// What a text laid out measures.
struct TextMeasures {
    int lineCount = 0;
    /// One less than the number of lines that fit the box.
    int maxVisibleLine = 0;
    double textWidth = 0;
    double textHeight = 0;
    /// The box's size: grown to the text with `autoSize`, else as given.
    double width = 0;
    double height = 0;
};

/// The result of a layout: its slots, and what it measures.
struct TextLines : TextMeasures {
    std::vector<TextSlot> slots;
};

/// Lays a text of UTF-16 units out in a box, line by line, and measures and aligns it.
TextLines layOutText(std::u16string_view units, const GlyphSource& font, const TextBox& box);
/// The same into `into`, in the storage that it has: a text that changes often, such as a countdown, is laid out
/// again without allocating once it has been as long before.
void layOutText(std::u16string_view units, const GlyphSource& font, const TextBox& box, TextLines& into);

/// How glyphs snap to whole pixels when they are drawn.
enum class PixelSnap { Off, Floor, Round, Ceil };

/// A position snapped as asked; halves round upwards.
double snapToPixel(double value, PixelSnap snap);

} // namespace duzeva::display
