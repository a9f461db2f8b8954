#pragma once

#include "runtime/Exception.h"
#include "runtime/Xml.h"

#include <map>
#include <string>
#include <vector>

namespace duzeva::display {

/// A bitmap font description that cannot be read. Its message names what is wrong, and where.
class FontDescriptionError : public Exception {
public:
    FontDescriptionError(std::string problem, std::vector<std::string> where)
        : Exception(problem), problem(std::move(problem)), where(std::move(where)) {}

    std::string problem;
    std::vector<std::string> where;
};

/// One glyph of a description: where its picture lies in the font's page, in pixels, and how it sits on the line.
struct FontGlyph {
    int code = 0;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double xoffset = 0;
    double yoffset = 0;
    double xadvance = 0;
};

/// What a bitmap font description says: `info` (face, size, italic, bold), `common` (line height, base), every child
/// of `chars`, and, when there are any, every child of `kernings`.
struct FontDescription {
    std::string face;
    /// 0 when the description gives none.
    int size = 0;
    bool italic = false;
    bool bold = false;
    int lineHeight = 0;
    int base = 0;
    std::vector<FontGlyph> glyphs;
    /// By the codes of the left and the right glyph.
    std::map<std::pair<int, int>, int> kerning;
    /// Whether the description has a `kernings` element at all.
    bool hasKernings = false;
};

/// Reads the description under the document's first element. Throws `FontDescriptionError` for a missing element or
/// a number that cannot be read.
FontDescription readFontDescription(const Xml& document);

} // namespace duzeva::display
