#include "zentile2d/text/GTextureFont.h"

#include "runtime/Number.h"
#include "zentile2d/debug/GDebug.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/textures/GTextureManager.h"

namespace duzeva::zentile {

namespace {

Xml requiredChild(const Xml& font, const std::string& name) {
    Xml child = font ? font.firstElementNamed(name) : Xml();
    if (!child) {
        GDebug::error({"Missing element in font description", name});
    }
    return child;
}

double numberOf(const Xml& element, const std::string& attribute) {
    const auto number = parseDouble(element.get(attribute).value_or(""));
    if (!number) {
        GDebug::error({"Invalid number in font description", element.nodeName(), attribute});
    }
    return *number;
}

int integerOf(const Xml& element, const std::string& attribute) {
    return toInt(numberOf(element, attribute));
}

} // namespace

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
    const Xml font = document.firstElement();
    const Xml info = requiredChild(font, "info");
    face = info.get("face").value_or("");
    italic = info.get("italic") == "1";
    bold = info.get("bold") == "1";

    const Xml common = requiredChild(font, "common");
    lineHeight = integerOf(common, "lineHeight");
    base = integerOf(common, "base");

    for (const Xml& glyph : requiredChild(font, "chars").elements()) {
        const GRectangle region{numberOf(glyph, "x") + regionOffsetX, numberOf(glyph, "y") + regionOffsetY,
                                numberOf(glyph, "width"), numberOf(glyph, "height")};
        addChar(integerOf(glyph, "id"), region, numberOf(glyph, "xoffset"), numberOf(glyph, "yoffset"),
                numberOf(glyph, "xadvance"));
    }

    if (const Xml pairs = font.firstElementNamed("kernings")) {
        kerning.clear();
        for (const Xml& pair : pairs.elements()) {
            kerning[{integerOf(pair, "first"), integerOf(pair, "second")}] = integerOf(pair, "amount");
        }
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
