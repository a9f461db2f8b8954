#pragma once

#include "runtime/Object.h"
#include "ui/util/UITextFormat.h"

#include <map>
#include <string>
#include <vector>

namespace duzeva::ui {

/// What the labels of both backends share about how their text is shown.
struct LabelText {
    /// Off for languages that are written without spaces, whose lines may break anywhere.
    static inline bool WHITESPACE_WORDWRAP_ENABLED = true;

    /// A label cannot show a link, so the first "@caption@https://address@" becomes its bare address.
    static std::string withBareAddress(const std::string& text);
    /// The same into `shown`, in the storage that it has, for a label whose text changes often.
    static void assignWithBareAddress(std::string& shown, const std::string& text);
    /// Whether a wrapping text breaks only at its spaces and full stops: when it has some, and the language allows it.
    static bool wrapsAtWhitespace(const std::string& text, bool wordWrap);
    /// A font file named such as "Arial-2" has glyphs with an outline of 2 pixels; 0 without one.
    static int outlineFromName(const std::string& name);
};

namespace detail {

/// The font that `distance` puts nearest, without a negative one. Of equally near fonts, the last.
template <class Font, class Distance>
Ref<Font> nearestFont(const std::vector<Ref<Font>>& fonts, bool needsOutline, const Distance& distance) {
    Ref<Font> best;
    for (const Ref<Font>& font : fonts) {
        if (font->hasOutline() == needsOutline && distance(*font) >= 0 &&
            (!best || distance(*font) <= distance(*best))) {
            best = font;
        }
    }
    return best;
}

} // namespace detail

/// The smallest font of at least that size; null when there is none. A font has `size()` and `hasOutline()`.
template <class Font>
Ref<Font> pickBiggerFont(const std::vector<Ref<Font>>& fonts, int size, bool needsOutline) {
    return detail::nearestFont(fonts, needsOutline, [size](const Font& font) { return 1.0 * font.size() - size; });
}

/// The largest font of at most that size; null when there is none.
template <class Font>
Ref<Font> pickSmallerFont(const std::vector<Ref<Font>>& fonts, int size, bool needsOutline) {
    return detail::nearestFont(fonts, needsOutline, [size](const Font& font) { return 1.0 * size - font.size(); });
}

/// The font that draws a format: of its face, or of `defaultFace` when its own has no fonts; the nearest size from
/// above, else from below; outlined when asked, though outlined text makes do with a plain font, and plain text never
/// with an outlined one. Null when the face has none.
template <class Font>
Ref<Font> chooseFont(const std::map<std::string, std::vector<Ref<Font>>>& faces, const std::string& defaultFace,
                     const UITextFormat& format, bool needsOutline) {
    const auto face = faces.find(faces.contains(format.font) ? format.font : defaultFace);
    if (face == faces.end()) {
        return nullptr;
    }
    for (const bool outlined : {needsOutline, false}) {
        if (Ref<Font> font = pickBiggerFont(face->second, format.size, outlined)) {
            return font;
        }
        if (Ref<Font> font = pickSmallerFont(face->second, format.size, outlined)) {
            return font;
        }
    }
    return nullptr;
}

} // namespace duzeva::ui
