/*
 * Holds the glyphs of a bitmap font and makes most of them late. addChars notes where a
 * description's glyphs lie, sorted by code, and getChar cuts a sub-texture from the texture at the
 * first request and keeps it in z2d_chars. addChar makes its glyph at once. Glyphs described
 * earlier belong to the texture of that time, which _describedIn remembers even if the font's
 * texture is replaced.
 */
#include "zentile2d/text/GTextureFont.h"

#include "display/text/FontDescription.h"
#include "runtime/Sort.h"
#include "zentile2d/debug/GDebug.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/textures/GTextureManager.h"

#include <algorithm>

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
    // Made glyphs come first, since the description's entry stays in the list after its glyph is
    // made.
    if (const auto made = z2d_chars.find(code); made != z2d_chars.end()) {
        return made->second;
    }
    // The binary search relies on addChars leaving the list sorted with one entry for a code.
    const auto described = std::ranges::lower_bound(_described, code, {}, &DescribedGlyph::code);
    if (described == _described.end() || described->code != code) {
        return nullptr;
    }
    // Cut from the texture that was current at the description, not from the font's present one.
    const Ref<GTextureChar> glyph = makeChar(id(), _describedIn.get(), code, described->region, described->xoffset,
                                             described->yoffset, described->xadvance);
    z2d_chars[code] = glyph;
    return glyph;
}

void GTextureFont::addCharsFromXml(const Xml& document) {
    addChars(readDescription(document));
}

display::FontDescription GTextureFont::readDescription(const Xml& document) {
    try {
        return display::readFontDescription(document);
    } catch (const display::FontDescriptionError& error) {
        // The message carries the problem first and then the parts that tell where it lies.
        GDebug::Message message(error.problem);
        message.parts.insert(message.parts.end(), error.where.begin(), error.where.end());
        GDebug::error(message);
    }
}

void GTextureFont::addChars(const display::FontDescription& description) {
    face = description.face;
    italic = description.italic;
    bold = description.bold;
    lineHeight = description.lineHeight;
    base = description.base;
    // The list can refer to one texture only. Glyphs waiting from another are made now, before
    // _describedIn moves on, or they would be cut from the wrong picture.
    if (_describedIn != texture) {
        makeDescribedChars();
        _describedIn = texture;
    }
    _described.reserve(_described.size() + description.glyphs.size());
    for (const display::FontGlyph& glyph : description.glyphs) {
        // A glyph described again replaces the one there was, made or not.
        z2d_chars.erase(glyph.code);
        // The offsets are added here for good, so changing them later does not move these glyphs:
        // x 12 with an offset of 100 stays 112.
        _described.push_back({glyph.code,
                              {glyph.x + regionOffsetX, glyph.y + regionOffsetY, glyph.width, glyph.height},
                              glyph.xoffset,
                              glyph.yoffset,
                              glyph.xadvance});
    }
    // The last description of a code holds.
    stableSort(_described,
               [](const DescribedGlyph& first, const DescribedGlyph& next) { return first.code < next.code; });
    const auto sameCode = [](const DescribedGlyph& first, const DescribedGlyph& next) {
        return first.code == next.code;
    };
    // unique keeps the first of equal codes, and the last is wanted, so the list is turned round
    // before and after. With 65a, 65b, 66 it becomes 66, 65b, 65a, then 66, 65b, and ends as 65b,
    // 66, ascending again.
    std::ranges::reverse(_described);
    _described.erase(std::ranges::unique(_described, sameCode).begin(), _described.end());
    std::ranges::reverse(_described);
    // Kept for as long as the font, and most fonts are described once.
    _described.shrink_to_fit();
    // A description with kernings replaces the whole table; one without leaves the earlier pairs
    // in force.
    if (description.hasKernings) {
        kerning = description.kerning;
    }
}

Ref<GTextureChar> GTextureFont::addChar(int code, const GRectangle& region, double xoffset, double yoffset,
                                        double xadvance) {
    const auto described = std::ranges::lower_bound(_described, code, {}, &DescribedGlyph::code);
    if (described != _described.end() && described->code == code) {
        // Left in the list, the old entry could replace the added glyph when makeDescribedChars
        // runs. The region given here is used as it is, without the font's offsets.
        _described.erase(described);
    }
    const Ref<GTextureChar> glyph = makeChar(id(), texture.get(), code, region, xoffset, yoffset, xadvance);
    z2d_chars[code] = glyph;
    return glyph;
}

Ref<GTextureChar> GTextureFont::makeChar(const std::string& fontId, GTexture* texture, int code,
                                         const GRectangle& region, double xoffset, double yoffset, double xadvance) {
    // The name joins font id and code, such as title_65, so the font needs its id before glyphs
    // are made.
    const auto picture = GTextureManager::createSubTexture(fontId + "_" + std::to_string(code), texture, region);
    const double factor = picture->z2d_scaleFactor;
    // The pivot is half the region, negated and divided by the factor: a width of 32 at 0.5 gives
    // -32.
    picture->setPivot(-region.width / 2 / factor, -region.height / 2 / factor);

    const auto glyph = make<GTextureChar>();
    glyph->z2d_texture = picture;
    glyph->z2d_xoffset = xoffset / factor;
    glyph->z2d_yoffset = yoffset / factor;
    glyph->z2d_xadvance = xadvance / factor;
    return glyph;
}

void GTextureFont::makeDescribedChars() {
    // Takes the entries out of the list as it makes them, while _describedIn still names their
    // texture.
    for (const DescribedGlyph& glyph : std::exchange(_described, {})) {
        z2d_chars[glyph.code] =
            makeChar(id(), _describedIn.get(), glyph.code, glyph.region, glyph.xoffset, glyph.yoffset, glyph.xadvance);
    }
}

double GTextureFont::getKerning(int first, int second) const {
    const auto found = kerning.find({first, second});
    // An unknown pair gives 0 without touching the texture, which is null after dispose.
    return found == kerning.end() ? 0 : found->second * texture->z2d_scaleFactor;
}

void GTextureFont::dispose() {
    GFont::dispose();
    for (const auto& [code, glyph] : z2d_chars) {
        // Laid-out texts may still hold these glyphs; without a picture they measure 0 and are
        // skipped in drawing.
        glyph->dispose();
    }
    z2d_chars.clear();
    // Otherwise getChar could go on making glyphs after the disposal.
    _described.clear();
    _describedIn = nullptr;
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
