/*
 * Connects the shared text layout to bitmap fonts. GTextLayout::run hands the layout a
 * TextureGlyphs, which answers its questions about glyph sizes and kerning from the font, and then
 * turns the resulting slots into GTextureCharRenderable values that hold the glyphs themselves.
 * The metric methods of such a slot serve both the measuring here and the later drawing.
 */
#include "zentile2d/text/GTextLayout.h"

#include "display/text/TextLayout.h"
#include "runtime/Text.h"
#include "zentile2d/debug/GDebug.h"
#include "zentile2d/textures/GTexture.h"

namespace duzeva::zentile {

namespace {

/// A disposed font's glyphs have no texture, and count as empty.
double scaleFactorOf(const GTextureChar* glyph) {
    return glyph->z2d_texture ? glyph->z2d_texture->z2d_scaleFactor : 0;
}

/// A texture font's glyphs as the shared layout measures them.
class TextureGlyphs final : public display::GlyphSource {
public:
    TextureGlyphs(const GTextureFont& font, bool warnMissing) : _font(font), _warnMissing(warnMissing) {}

    std::optional<display::GlyphMetrics> glyph(char16_t code) const override {
        // A passing slot, made so that measuring uses the same metric methods as drawing. Asking
        // the font may make the glyph.
        const GTextureCharRenderable slot{.z2d_charCode = code, .fontChar = _font.getChar(code)};
        if (!slot.fontChar) {
            if (_warnMissing) {
                GDebug::warning("Texture for character " + text::fromCodePoint(code) + " with code " +
                                std::to_string(slot.z2d_charCode) + " not found!");
            }
            return std::nullopt;
        }
        return display::GlyphMetrics{slot.glyphWidth(), slot.advance(), slot.xoffset(), slot.yoffset()};
    }

    double kerning(char16_t first, char16_t second) const override { return _font.getKerning(first, second); }

private:
    // A reference is enough, as run makes this object for a single layout call.
    const GTextureFont& _font;
    bool _warnMissing;
};

} // namespace

double GTextureCharRenderable::glyphWidth() const {
    // A glyph can outlive its font's disposal in a slot, and then has no picture and a width of 0.
    return fontChar && fontChar->z2d_texture ? fontChar->z2d_texture->width() : 0;
}

double GTextureCharRenderable::advance() const {
    // Undoes the division by the scale factor made when the glyph was stored: an advance of 20 at
    // a factor of 0.5 is kept as 40 and gives 20 again.
    return fontChar ? fontChar->z2d_xadvance * scaleFactorOf(fontChar) : 0;
}

double GTextureCharRenderable::xoffset() const {
    return fontChar ? fontChar->z2d_xoffset * scaleFactorOf(fontChar) : 0;
}

double GTextureCharRenderable::yoffset() const {
    return fontChar ? fontChar->z2d_yoffset * scaleFactorOf(fontChar) : 0;
}

GTextLayout::GTextLayout(const GTextureFont& font, bool warnMissingChars)
    : _font(font), _warnMissingChars(warnMissingChars) {}

display::TextMeasures GTextLayout::run(std::u16string_view units, const display::TextBox& box,
                                       std::vector<GTextureCharRenderable>& chars) const {
    // Only the characters are kept, so the layout's own storage serves every text.
    thread_local display::TextLines lines;
    display::layOutText(units, TextureGlyphs(_font, _warnMissingChars), box, lines);

    // Clearing keeps the capacity, so laying out again seldom allocates.
    chars.clear();
    for (const display::TextSlot& slot : lines.slots) {
        chars.push_back({.z2d_charCode = slot.code,
                         .fontChar = slot.glyph ? _font.getChar(slot.code) : nullptr,
                         .x = slot.x,
                         .y = slot.y,
                         .line = slot.line,
                         .whiteSpace = slot.whiteSpace,
                         .textIndex = slot.textIndex});
    }
    // Copies just the measures; the slots stay behind in the reused storage.
    return static_cast<const display::TextMeasures&>(lines);
}

} // namespace duzeva::zentile
