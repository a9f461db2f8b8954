#pragma once

#include "display/PixelData.h"
#include "display/text/FontDescription.h"
#include "display/text/TextLayout.h"

#include <unordered_map>

namespace duzeva::display {

/// One face at one size: a glyph picture for each UTF-16 unit that its description lists, cut from one page.
class BitmapFont final : public virtual Object, public GlyphSource {
public:
    /// The glyphs lie in `page` at their places in the description, moved by `offset`.
    BitmapFont(const FontDescription& description, PixelData* page, Point offset = {});

    /// Reads a description's text. Throws `FontDescriptionError` for a malformed description, and `XmlError` for
    /// text that is no XML.
    static Ref<BitmapFont> read(std::string_view description, PixelData* page, Point offset = {});

    std::optional<GlyphMetrics> glyph(char16_t code) const override;
    double kerning(char16_t first, char16_t second) const override;
    /// Null for a unit without a glyph.
    Ref<PixelData> glyphPicture(char16_t code) const;

    const std::string& face() const { return _face; }
    int size() const { return _size; }
    int lineHeight() const { return _lineHeight; }
    int base() const { return _base; }
    const Ref<PixelData>& page() const { return _page; }

private:
    struct Glyph {
        GlyphMetrics metrics;
        Ref<PixelData> picture;
    };

    Ref<PixelData> _page;
    std::string _face;
    int _size = 0;
    int _lineHeight = 0;
    int _base = 0;
    std::unordered_map<char16_t, Glyph> _glyphs;
    std::map<std::pair<int, int>, int> _kerning;
};

} // namespace duzeva::display
