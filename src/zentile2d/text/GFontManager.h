#pragma once

#include "zentile2d/text/GTextureFont.h"

namespace duzeva::display {
struct FontDescription;
} // namespace duzeva::display

namespace duzeva::zentile {

/// Makes fonts, and knows them by id. An id that is empty or taken is an error.
class GFontManager {
public:
    /// Forgets all fonts without disposing them.
    static void init();

    /// Null when there is none.
    static Ref<GFont> getFont(const std::string& id);
    static Ref<GTextureFont> createTextureFont(const std::string& id, GTexture* texture, const Xml& description,
                                               int regionOffsetX = 0, int regionOffsetY = 0);
    /// The same, from a description that `GTextureFont::readDescription` read.
    static Ref<GTextureFont> createTextureFont(const std::string& id, GTexture* texture,
                                               const display::FontDescription& description, int regionOffsetX = 0,
                                               int regionOffsetY = 0);

    /// A font calls these two itself.
    static void z2d_addFont(GFont* font);
    static void z2d_removeFont(GFont* font);
};

} // namespace duzeva::zentile
