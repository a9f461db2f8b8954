#pragma once

#include "host/Image.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace duzeva::host {

struct FontStyle {
    /// The size of an em, in pixels.
    int size = 20;
    bool bold = false;
};

/// The sans-serif typeface that is compiled into the program, in two weights.
class Font {
public:
    struct Glyph {
        /// White, with the shape in its alpha. Empty for a blank.
        Image picture;
        /// From the pen, on the baseline, to the picture's top left corner.
        int offsetX = 0;
        int offsetY = 0;
        float advance = 0;
    };

    Font();
    ~Font();

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// A character that the typeface lacks comes out as an empty box.
    Glyph render(char32_t character, FontStyle style);

private:
    FT_LibraryRec_* _library = nullptr;
    FT_FaceRec_* _regular = nullptr;
    FT_FaceRec_* _bold = nullptr;
};

} // namespace duzeva::host
