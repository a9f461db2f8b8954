#pragma once

#include "host/Image.h"

#include <string>

namespace duzeva::pack {

/// One size of one typeface: a page of white glyphs, and the XML that tells the client where each lies.
struct BitmapFont {
    /// Rasterises the Latin letters and common punctuation of a font file. Text formats name the result by `face`.
    static BitmapFont rasterise(const std::string& fontFile, const std::string& face, int sizePixels);

    host::Image page;
    std::string description;
};

} // namespace duzeva::pack
