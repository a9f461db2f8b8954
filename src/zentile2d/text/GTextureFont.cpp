#include "zentile2d/text/GTextureFont.h"

#include "display/text/FontDescription.h"
#include "zentile2d/debug/GDebug.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/textures/GTextureManager.h"

namespace duzeva::zentile {

void GTextureFont::describe(ClassBuilder<GTextureFont>& c) {
    c.base<GFont>()
        .path("com.zentile2d.text.GTextureFont")
        .property("texture", &GTextureFont::texture)
        .flags(GPrototypeExtras::REFERENCE)
        .property("italic", &GTextureFont::italic)
        .property("base", &GTextureFont::base)
        .property("bold", &GTextureFont::bold)
        .property("face", &GTextureFont::face)
        .property("lineHeight", &GTextureFont::lineHeight)
        .property("regionOffsetX", &GTextureFont::regionOffsetX)
        .property("regionOffsetY", &GTextureFont::regionOffsetY);
}

Ref<GTextureChar> GTextureFont::getChar(int code) const {
    const auto found = z2d_chars.find(code);
    return found == z2d_chars.end() ? nullptr : found->second;
}

void GTextureFont::addCharsFromXml(const Xml& document) {
    display::FontDescription description;
    try {
        description = display::readFontDescription(document);
    } catch (const display::FontDescriptionError& error) {
        GDebug::Message message(error.problem);
        message.parts.insert(message.parts.end(), error.where.begin(), error.where.end());
        GDebug::error(message);
    }
    face = description.face;
    italic = description.italic;
    bold = description.bold;
    lineHeight = description.lineHeight;
    base = description.base;
    for (const display::FontGlyph& glyph : description.glyphs) {
        const GRectangle region{glyph.x + regionOffsetX, glyph.y + regionOffsetY, glyph.width, glyph.height};
        addChar(glyph.code, region, glyph.xoffset, glyph.yoffset, glyph.xadvance);
    }
    if (description.hasKernings) {
        kerning = description.kerning;
    }
}

Ref<GTextureChar> GTextureFont::addChar(int code, const GRectangle& region, double xoffset, double yoffset,
                                        double xadvance) {
    const auto picture = GTextureManager::createSubTexture(id() + "_" + std::to_string(code), texture, region);
    const double factor = picture->z2d_scaleFactor;
    picture->z2d_pivotX = -region.width / 2 / factor;
    picture->z2d_pivotY = -region.height / 2 / factor;

    const auto glyph = make<GTextureChar>();
    glyph->z2d_texture = picture;
    glyph->z2d_xoffset = xoffset / factor;
    glyph->z2d_yoffset = yoffset / factor;
    glyph->z2d_xadvance = xadvance / factor;
    z2d_chars[code] = glyph;
    return glyph;
}

double GTextureFont::getKerning(int first, int second) const {
    const auto found = kerning.find({first, second});
    return found == kerning.end() ? 0 : found->second * texture->z2d_scaleFactor;
}

void GTextureFont::dispose() {
    GFont::dispose();
    for (const auto& [code, glyph] : z2d_chars) {
        glyph->dispose();
    }
    z2d_chars.clear();
    kerning.clear();
    texture = nullptr;
}

Ref<GPrototype> GTextureFont::getPrototype(GPrototype* prototype) {
    return GFont::getPrototype(GPrototypeFactory::z2d_getPrototype(prototype, this, "GTextureFont"));
}

void GTextureFont::bindPrototype(GPrototype* prototype) {
    GFont::bindPrototype(prototype);
    GPrototypeFactory::z2d_bindPrototype(this, prototype, "GTextureFont");
}

} // namespace duzeva::zentile
