/*
 * Turns a font file into a page of white glyphs and the XML that describes it. Each character of
 * the ranges is rendered by FreeType into a picture of its own, while its offsets and advance are
 * kept beside it under the same id, the decimal character code. The pictures are then packed into
 * one atlas, and the XML joins each region of the atlas with the measures kept for its id.
 */
#include "pack/BitmapFont.h"

#include "pack/Atlas.h"
#include "runtime/Exception.h"

#include <fmt/core.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

namespace duzeva::pack {

namespace {

/// Latin letters of western and central Europe, for the players' names as much as for the texts.
constexpr std::pair<char32_t, char32_t> CHARACTER_RANGES[] = {
    {U' ', U'~'}, {U'\u00A0', U'ÿ'}, {U'Ā', U'ž'}, {U'–', U'—'}, {U'‘', U'’'},
    {U'“', U'”'}, {U'•', U'•'},      {U'…', U'…'}, {U'€', U'€'},
};

/// FreeType measures in 64ths of a pixel.
constexpr int SUBPIXELS = 64;
/// The clear border that lets a scaled glyph fade out, and keeps its neighbours on the page out of its filtering.
constexpr int BORDER = 1;

// Measures that an atlas region does not carry, held until the packing is done.
struct Glyph {
    int xOffset;
    int yOffset;
    double advance;
};

host::Image imageOf(const FT_Bitmap& bitmap) {
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    host::Image image(width + 2 * BORDER, height + 2 * BORDER, {255, 255, 255, 0});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Only the alpha comes from the bitmap, whose rows are `pitch` bytes apart, not
            // `width`.
            image.at(x + BORDER, y + BORDER).alpha = bitmap.buffer[y * bitmap.pitch + x];
        }
    }
    return image;
}

} // namespace

BitmapFont BitmapFont::rasterise(const std::string& fontFile, const std::string& face, int sizePixels) {
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    // Closing the library also frees the face opened from it, so the face needs no owner of its
    // own, even on a throw.
    const std::unique_ptr<FT_LibraryRec_, FT_Error (*)(FT_Library)> owner(library, FT_Done_FreeType);
    FT_Face font = nullptr;
    if (FT_New_Face(library, fontFile.c_str(), 0, &font) != 0 || FT_Set_Pixel_Sizes(font, 0, sizePixels) != 0) {
        throw Exception(fmt::format("Cannot read the font {}", fontFile));
    }
    const auto base = static_cast<int>(font->size->metrics.ascender / SUBPIXELS);

    std::map<std::string, host::Image> pictures;
    std::map<std::string, Glyph> glyphs;
    for (const auto& [first, last] : CHARACTER_RANGES) {
        for (char32_t code = first; code <= last; ++code) {
            // Index 0 is the font's sign for a character it lacks; skipping it keeps the
            // missing-glyph box off the page.
            if (FT_Get_Char_Index(font, code) == 0 || FT_Load_Char(font, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT)) {
                continue;
            }
            const FT_GlyphSlotRec& slot = *font->glyph;
            const std::string id = std::to_string(code);
            pictures[id] = imageOf(slot.bitmap);
            // The border moves the picture's corner one pixel left and up: with a base of 19 and a
            // top of 17, the y offset is 19 - 17 - 1 = 1. Multiplying by 1.0 keeps the fraction,
            // so an advance of 840 becomes 13.125.
            glyphs[id] = {slot.bitmap_left - BORDER, base - slot.bitmap_top - BORDER, 1.0 * slot.advance.x / SUBPIXELS};
        }
    }

    Atlas atlas = Atlas::pack(pictures, Atlas::Edges::OwnClearBorder);
    std::string description =
        fmt::format(R"(<font><info face="{}" size="{}"/><common lineHeight="{}" base="{}"/><chars>)", face, sizePixels,
                    font->size->metrics.height / SUBPIXELS, base);
    for (const auto& [id, region] : atlas.regions) {
        const Glyph& glyph = glyphs.at(id);
        description += fmt::format(
            R"(<char id="{}" x="{}" y="{}" width="{}" height="{}" xoffset="{}" yoffset="{}" xadvance="{}"/>)", id,
            region.x, region.y, region.width, region.height, glyph.xOffset, glyph.yOffset, glyph.advance);
    }
    return {std::move(atlas.image), description + "</chars></font>"};
}

} // namespace duzeva::pack
