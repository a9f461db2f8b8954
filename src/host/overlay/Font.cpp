/*
 * Turns characters into white pictures with FreeType, from font files held in memory. The
 * constructor opens both weights or throws; `render` then picks one, sets its size and converts
 * the result from FreeType's measures.
 */
#include "host/overlay/Font.h"

#include "host/Services.h"
#include "host/overlay/FontFiles.h"

#include <ft2build.h>

#include FT_FREETYPE_H

namespace duzeva::host {

namespace {

/// FreeType measures in 64ths of a pixel.
constexpr float UNITS_PER_PIXEL = 64;

// FreeType reads from these bytes for as long as the face is open, so they must outlive it.
bool openFace(FT_Library library, ByteView file, FT_Face& face) {
    return FT_New_Memory_Face(library, file.data(), std::ssize(file), 0, &face) == 0;
}

Image toImage(const FT_Bitmap& bitmap) {
    if (bitmap.width == 0 || bitmap.rows == 0) {
        return {};
    }
    Image picture(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Rows lie `pitch` bytes apart, which may be more than the width.
            picture.at(x, y) = {255, 255, 255, bitmap.buffer[y * bitmap.pitch + x]};
        }
    }
    return picture;
}

} // namespace

Font::Font() {
    if (FT_Init_FreeType(&_library) != 0 || !openFace(_library, regularFontFile(), _regular) ||
        !openFace(_library, boldFontFile(), _bold)) {
        FT_Done_FreeType(_library);
        throw HostError("Cannot load the built-in font.");
    }
}

Font::~Font() {
    // Closes the faces too.
    FT_Done_FreeType(_library);
}

Font::Glyph Font::render(char32_t character, FontStyle style) {
    const FT_Face face = style.bold ? _bold : _regular;
    FT_Set_Pixel_Sizes(face, 0, style.size);
    if (FT_Load_Char(face, character, FT_LOAD_RENDER) != 0) {
        return {};
    }
    const FT_GlyphSlot slot = face->glyph;
    // FreeType counts `bitmap_top` upwards from the baseline, whereas offsets here grow downwards.
    // An advance of 640 units becomes 10 pixels.
    return {.picture = toImage(slot->bitmap),
            .offsetX = slot->bitmap_left,
            .offsetY = -slot->bitmap_top,
            .advance = static_cast<float>(slot->advance.x) / UNITS_PER_PIXEL};
}

} // namespace duzeva::host
