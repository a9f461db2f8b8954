/*
 * Turns a font description and its page image into a lookup from a UTF-16 unit to metrics and a
 * cut-out picture. The constructor does all the cutting, so later lookups only read the tables,
 * and a missing entry is an ordinary answer, not an error.
 */
#include "display/BitmapFont.h"

#include "runtime/Xml.h"

namespace duzeva::display {

BitmapFont::BitmapFont(const FontDescription& description, PixelData* page, Point offset)
    : _page(page),
      _face(description.face),
      _size(description.size),
      _lineHeight(description.lineHeight),
      _base(description.base),
      _kerning(description.kerning) {
    for (const FontGlyph& glyph : description.glyphs) {
        // `offset` serves a font that sits inside a larger page: a glyph at x 5 with an offset of
        // 100 is cut from x 105.
        const Bounds area{glyph.x + offset.x, glyph.y + offset.y, glyph.width, glyph.height};
        // A code listed twice keeps its last glyph.
        _glyphs[static_cast<char16_t>(glyph.code)] = {
            .metrics = {.width = glyph.width,
                        .advance = glyph.xadvance,
                        .xoffset = glyph.xoffset,
                        .yoffset = glyph.yoffset},
            .picture = _page->subData(area),
        };
    }
}

Ref<BitmapFont> BitmapFont::read(std::string_view description, PixelData* page, Point offset) {
    return make<BitmapFont>(readFontDescription(Xml::parse(description)), page, offset);
}

std::optional<GlyphMetrics> BitmapFont::glyph(char16_t code) const {
    const auto found = _glyphs.find(code);
    return found == _glyphs.end() ? std::nullopt : std::optional(found->second.metrics);
}

double BitmapFont::kerning(char16_t first, char16_t second) const {
    const auto found = _kerning.find({first, second});
    // The key is ordered, so the same two units the other way round are a separate pair.
    return found == _kerning.end() ? 0 : found->second;
}

Ref<PixelData> BitmapFont::glyphPicture(char16_t code) const {
    const auto found = _glyphs.find(code);
    return found == _glyphs.end() ? nullptr : found->second.picture;
}

} // namespace duzeva::display
