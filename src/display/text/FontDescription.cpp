/*
 * Reads a bitmap font's XML description into plain data. The `info`, `common` and `chars` elements
 * must be there and their metrics must parse, or a `FontDescriptionError` ends the reading with no
 * partial result; `kernings` may be absent.
 */
#include "display/text/FontDescription.h"

#include "runtime/Number.h"
#include "runtime/Value.h"

namespace duzeva::display {

namespace {

Xml requiredChild(const Xml& font, const std::string& name) {
    // A document without a root element gives a null font, which is reported as a missing child.
    Xml child = font ? font.firstElementNamed(name) : Xml();
    if (!child) {
        throw FontDescriptionError("Missing element in font description", {name});
    }
    return child;
}

double numberOf(const Xml& element, const std::string& attribute) {
    const auto number = parseDouble(element.get(attribute).value_or(""));
    if (!number) {
        throw FontDescriptionError("Invalid number in font description", {element.nodeName(), attribute});
    }
    return *number;
}

int integerOf(const Xml& element, const std::string& attribute) {
    // Read as a double first, so a bad integer raises the same error, naming the element and
    // attribute.
    return toInt(numberOf(element, attribute));
}

} // namespace

FontDescription readFontDescription(const Xml& document) {
    FontDescription description;
    const Xml font = document.firstElement();
    const Xml info = requiredChild(font, "info");
    description.face = info.get("face").value_or("");
    // Unlike the metrics, a size that cannot be read becomes 0 and raises nothing.
    description.size = Value(parseLeadingInt(info.get("size").value_or("")).value_or(0)).asInt();
    // Only exactly "1" turns a style on; an absent attribute leaves it off.
    description.italic = info.get("italic") == "1";
    description.bold = info.get("bold") == "1";

    const Xml common = requiredChild(font, "common");
    description.lineHeight = integerOf(common, "lineHeight");
    description.base = integerOf(common, "base");

    // Every child element counts as a glyph, whatever its name, and document order is kept.
    for (const Xml& glyph : requiredChild(font, "chars").elements()) {
        description.glyphs.push_back({.code = integerOf(glyph, "id"),
                                      .x = numberOf(glyph, "x"),
                                      .y = numberOf(glyph, "y"),
                                      .width = numberOf(glyph, "width"),
                                      .height = numberOf(glyph, "height"),
                                      .xoffset = numberOf(glyph, "xoffset"),
                                      .yoffset = numberOf(glyph, "yoffset"),
                                      .xadvance = numberOf(glyph, "xadvance")});
    }

    if (const Xml pairs = font.firstElementNamed("kernings")) {
        // Set even when the element holds no pairs.
        description.hasKernings = true;
        for (const Xml& pair : pairs.elements()) {
            // The order within a pair matters, and a pair listed twice keeps its last amount.
            description.kerning[{integerOf(pair, "first"), integerOf(pair, "second")}] = integerOf(pair, "amount");
        }
    }
    return description;
}

} // namespace duzeva::display
