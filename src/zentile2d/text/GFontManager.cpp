/*
 * Keeps a registry of fonts by id and makes texture fonts that are in it from the start. Both
 * createTextureFont forms go through makeTextureFont and differ in how the glyphs are filled in.
 * Fonts enter and leave through z2d_addFont and z2d_removeFont, which GFont calls from setId and
 * dispose.
 */
#include "zentile2d/text/GFontManager.h"

#include "display/text/FontDescription.h"
#include "zentile2d/debug/GDebug.h"
#include "zentile2d/textures/GTexture.h"

#include <functional>

namespace duzeva::zentile {

namespace {

std::unordered_map<std::string, Ref<GFont>>& fonts() {
    // Not deleted at exit, so a font that is disposed late still finds the map.
    static auto* const byId = new std::unordered_map<std::string, Ref<GFont>>;
    return *byId;
}

/// A font of that id and place, given its glyphs by `fill`; one that `fill` fails goes again.
Ref<GTextureFont> makeTextureFont(const std::string& id, GTexture* texture, int regionOffsetX, int regionOffsetY,
                                  const std::function<void(GTextureFont&)>& fill) {
    const auto font = make<GTextureFont>();
    // Registers the font. The id, the texture and the offsets must be set before fill, which uses
    // them to place and name the glyphs.
    font->setId(id);
    font->texture = texture;
    font->regionOffsetX = regionOffsetX;
    font->regionOffsetY = regionOffsetY;
    try {
        fill(*font);
    } catch (...) {
        // The registry holds a reference too, so without this the half-filled font would stay and
        // its id would remain taken.
        font->dispose();
        throw;
    }
    return font;
}

} // namespace

void GFontManager::init() {
    fonts().clear();
}

Ref<GFont> GFontManager::getFont(const std::string& id) {
    const auto found = fonts().find(id);
    return found == fonts().end() ? nullptr : found->second;
}

Ref<GTextureFont> GFontManager::createTextureFont(const std::string& id, GTexture* texture, const Xml& description,
                                                  int regionOffsetX, int regionOffsetY) {
    return makeTextureFont(id, texture, regionOffsetX, regionOffsetY,
                           [&](GTextureFont& font) { font.addCharsFromXml(description); });
}

Ref<GTextureFont> GFontManager::createTextureFont(const std::string& id, GTexture* texture,
                                                  const display::FontDescription& description, int regionOffsetX,
                                                  int regionOffsetY) {
    return makeTextureFont(id, texture, regionOffsetX, regionOffsetY,
                           [&](GTextureFont& font) { font.addChars(description); });
}

void GFontManager::z2d_addFont(GFont* font) {
    if (font->id().empty()) {
        GDebug::error("Invalid font id");
    }
    // emplace leaves an existing entry alone, so the first font keeps the id.
    if (!fonts().emplace(font->id(), font).second) {
        GDebug::error("Duplicate font id: " + font->id());
    }
}

void GFontManager::z2d_removeFont(GFont* font) {
    // A font that was refused a taken id still carries it, and must not remove the font that owns
    // it.
    if (getFont(font->id()).get() == font) {
        fonts().erase(font->id());
    }
}

} // namespace duzeva::zentile
