/*
 * Decodes, re-encodes, measures, cuts and compares UTF-8 text, with utf8proc for the encoding and
 * case rules. Code points are read through nextCodePoint, which moves a byte offset forward by at
 * least one, so the loops end even on ill-formed input, and are written through appendCodePoint,
 * which emits only valid ones. utf16Length, utf16Substring and compareUtf16 work out UTF-16
 * positions and order straight from the UTF-8 bytes, without building a UTF-16 copy. Nothing is
 * kept between calls.
 */
#include "runtime/Text.h"

#include <algorithm>
#include <array>

#include <utf8proc.h>

namespace duzeva::text {
namespace {

constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr char32_t FIRST_HIGH_SURROGATE = 0xD800;
constexpr char32_t FIRST_LOW_SURROGATE = 0xDC00;
constexpr char32_t FIRST_SUPPLEMENTARY = 0x10000;
constexpr int SURROGATE_BITS = 10;
constexpr char32_t SURROGATE_MASK = (1 << SURROGATE_BITS) - 1;
constexpr char32_t SHARP_S = 0xDF;

std::size_t utf16Width(char32_t codePoint) {
    return codePoint < FIRST_SUPPLEMENTARY ? 1 : 2;
}

// Each kind of surrogate fills an aligned block of 1024 values, so clearing the low ten bits
// leaves the first of its block: 0xDE00 and 0xDC37 both give 0xDC00.
bool isSurrogateOf(char32_t firstOfKind, char32_t unit) {
    return (unit & ~SURROGATE_MASK) == firstOfKind;
}

/// Moves the supplementary planes to where their surrogates stand: between U+D7FF and U+E000.
char32_t utf16Rank(char32_t codePoint) {
    constexpr char32_t ABOVE_ALL_PLANES = 0x110000;
    // In UTF-16 a supplementary character starts with a unit below 0xDC00 and so sorts before
    // U+E000 to U+FFFF. Lifting that upper range gives the same order: U+FFFD ranks as 0x11FFFD,
    // above U+1F600, which keeps its value.
    const bool followsSurrogates = codePoint > FIRST_HIGH_SURROGATE && codePoint < FIRST_SUPPLEMENTARY;
    return followsSurrogates ? codePoint + ABOVE_ALL_PLANES : codePoint;
}

template <class Map>
std::string mapCodePoints(std::string_view text, Map map) {
    std::string result;
    // Only a first estimate: an ill-formed byte grows to three bytes, and a case mapping can
    // change the length too.
    result.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        appendCodePoint(result, map(nextCodePoint(text, offset)));
    }
    return result;
}

std::size_t missingWidth(std::string_view text, std::size_t width) {
    // The minimum keeps the unsigned subtraction from wrapping: for width 3 and five code points
    // it is 3 - 3 = 0.
    return width - std::min(width, codePointCount(text));
}

} // namespace

bool isValidUtf8(std::string_view text) {
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t start = offset;
        // A U+FFFD that really stands in the text takes three bytes.
        if (nextCodePoint(text, offset) == REPLACEMENT_CHARACTER && offset == start + 1) {
            return false;
        }
    }
    return true;
}

// The mapping changes nothing; the repair happens as nextCodePoint decodes. Three letters and a
// stray 0xFF, four bytes in all, come out as six.
std::string toValidUtf8(std::string_view text) {
    return mapCodePoints(text, [](char32_t codePoint) { return codePoint; });
}

// The result is a view into the caller's bytes and must not outlive them. One mark at most is
// taken off.
std::string_view withoutByteOrderMark(std::string_view text) {
    return text.starts_with(BYTE_ORDER_MARK) ? text.substr(BYTE_ORDER_MARK.size()) : text;
}

char32_t nextCodePoint(std::string_view text, std::size_t& offset) {
    utf8proc_int32_t codePoint = 0;
    // Passing the length that remains makes a sequence cut off by the end of the text an error
    // instead of a read past it.
    const auto length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + offset),
                                         static_cast<utf8proc_ssize_t>(text.size() - offset), &codePoint);
    // On failure just one byte is skipped, so decoding picks up again at the very next one: E2 82
    // 41 reads as U+FFFD, U+FFFD, "A". Without this step the callers' loops would never end.
    if (length <= 0) {
        ++offset;
        return REPLACEMENT_CHARACTER;
    }
    offset += static_cast<std::size_t>(length);
    return static_cast<char32_t>(codePoint);
}

std::u32string codePoints(std::string_view text) {
    std::u32string result;
    for (std::size_t offset = 0; offset < text.size();) {
        result.push_back(nextCodePoint(text, offset));
    }
    return result;
}

std::size_t codePointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); ++count) {
        nextCodePoint(text, offset);
    }
    return count;
}

void appendCodePoint(std::string& text, char32_t codePoint) {
    if (!utf8proc_codepoint_valid(static_cast<utf8proc_int32_t>(codePoint))) {
        codePoint = REPLACEMENT_CHARACTER;
    }
    // Four bytes is the longest UTF-8 form. The encoder is told no buffer size, so the array must
    // hold that many.
    std::array<utf8proc_uint8_t, 4> bytes{};
    const auto length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(codePoint), bytes.data());
    text.append(reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(length));
}

std::string fromCodePoint(char32_t codePoint) {
    return fromCodePoints({&codePoint, 1});
}

std::string fromCodePoints(std::u32string_view codePoints) {
    std::string result;
    for (const char32_t codePoint : codePoints) {
        appendCodePoint(result, codePoint);
    }
    return result;
}

std::u16string toUtf16(std::string_view text) {
    std::u16string units;
    assignUtf16(units, text);
    return units;
}

void assignUtf16(std::u16string& units, std::string_view text) {
    units.clear();
    for (std::size_t offset = 0; offset < text.size();) {
        const char32_t codePoint = nextCodePoint(text, offset);
        if (codePoint < FIRST_SUPPLEMENTARY) {
            units.push_back(static_cast<char16_t>(codePoint));
            continue;
        }
        // U+1F600 leaves 0xF600: its upper bits, 0x3D, give 0xD83D, and its lower ten, 0x200, give
        // 0xDE00.
        const char32_t bits = codePoint - FIRST_SUPPLEMENTARY;
        units.push_back(static_cast<char16_t>(FIRST_HIGH_SURROGATE + (bits >> SURROGATE_BITS)));
        units.push_back(static_cast<char16_t>(FIRST_LOW_SURROGATE + (bits & SURROGATE_MASK)));
    }
}

std::string fromUtf16(std::u16string_view units) {
    std::string result;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t codePoint = units[i];
        const bool lowFollows = i + 1 < units.size() && isSurrogateOf(FIRST_LOW_SURROGATE, units[i + 1]);
        if (lowFollows && isSurrogateOf(FIRST_HIGH_SURROGATE, codePoint)) {
            // The increment consumes the low half, so the loop doesn't read it again. A surrogate
            // without a partner skips this branch and is replaced by appendCodePoint.
            const char32_t low = units[++i];
            codePoint = FIRST_SUPPLEMENTARY + ((codePoint & SURROGATE_MASK) << SURROGATE_BITS) + (low & SURROGATE_MASK);
        }
        appendCodePoint(result, codePoint);
    }
    return result;
}

std::size_t utf16Length(std::string_view text) {
    std::size_t length = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        length += utf16Width(nextCodePoint(text, offset));
    }
    return length;
}

std::string utf16Substring(std::string_view text, std::size_t start, std::size_t count) {
    // Capping the count at what is left above `start` keeps the sum from overflowing; with the
    // default count, `end` is exactly TO_END.
    const std::size_t end = start + std::min(count, TO_END - start);
    std::string result;
    std::size_t position = 0;
    for (std::size_t offset = 0; offset < text.size() && position < end;) {
        const char32_t codePoint = nextCodePoint(text, offset);
        // Both ends are tested because a character may be two units wide. In "a", U+1F600, "b",
        // units 0 and 1 give just "a", and from unit 2 on only "b" remains.
        if (position >= start && position + utf16Width(codePoint) <= end) {
            appendCodePoint(result, codePoint);
        }
        position += utf16Width(codePoint);
    }
    return result;
}

int compareUtf16(std::string_view a, std::string_view b) {
    std::size_t offsetA = 0;
    std::size_t offsetB = 0;
    while (offsetA < a.size() && offsetB < b.size()) {
        const char32_t rankA = utf16Rank(nextCodePoint(a, offsetA));
        const char32_t rankB = utf16Rank(nextCodePoint(b, offsetB));
        if (rankA != rankB) {
            return rankA < rankB ? -1 : 1;
        }
    }
    // One text is a prefix of the other here, and the longer one goes last.
    if (offsetA < a.size()) {
        return 1;
    }
    return offsetB < b.size() ? -1 : 0;
}

std::string toLower(std::string_view text) {
    return mapCodePoints(text, [](char32_t codePoint) {
        return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(codePoint)));
    });
}

std::string toUpper(std::string_view text) {
    return mapCodePoints(text, [](char32_t codePoint) {
        // utf8proc would give the capital sharp s, which is not Unicode's mapping and which few fonts have.
        if (codePoint == SHARP_S) {
            return codePoint;
        }
        return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(codePoint)));
    });
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    // Upper case brings together letters that lower case keeps apart, such as the two small
    // sigmas. The mapping is one to one, so a sharp s doesn't equal "SS".
    return toUpper(a) == toUpper(b);
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would be found at position 0 forever, so it must be handled before the
    // loop. An empty text gives no pieces on this path.
    if (separator.empty()) {
        for (const char32_t codePoint : codePoints(text)) {
            pieces.push_back(fromCodePoint(codePoint));
        }
        return pieces;
    }
    for (auto found = text.find(separator); found != std::string_view::npos; found = text.find(separator)) {
        pieces.emplace_back(text.substr(0, found));
        text.remove_prefix(found + separator.size());
    }
    // The rest is added even when empty, so "a," gives "a" and "".
    pieces.emplace_back(text);
    return pieces;
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string result;
    for (const std::string& piece : pieces) {
        // Compares addresses, not contents, since a later piece may equal the first.
        if (&piece != &pieces.front()) {
            result += separator;
        }
        result += piece;
    }
    return result;
}

std::string trim(std::string_view text) {
    return trimEnd(trimStart(text));
}

std::string trimStart(std::string_view text) {
    // For a text that is all white space the search gives npos, on which substr would throw; the
    // minimum turns it into the end of the text.
    return std::string(text.substr(std::min(text.find_first_not_of(WHITE_SPACE), text.size())));
}

std::string trimEnd(std::string_view text) {
    const std::size_t last = text.find_last_not_of(WHITE_SPACE);
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // The search goes on behind each match, so matches never overlap: replacing "aa" by "b" in
    // "aaa" gives "ba".
    return from.empty() ? std::string(text) : join(split(text, from), to);
}

std::string replaceFirst(std::string_view text, std::string_view from, std::string_view to) {
    std::string result(text);
    // An empty `from` would be found at position 0 and put `to` in front, hence the extra test.
    if (const std::size_t found = text.find(from); !from.empty() && found != std::string_view::npos) {
        result.replace(found, from.size(), to);
    }
    return result;
}

std::string padStart(std::string_view text, std::size_t width, char fill) {
    return std::string(missingWidth(text, width), fill).append(text);
}

std::string padEnd(std::string_view text, std::size_t width, char fill) {
    return std::string(text).append(missingWidth(text, width), fill);
}

std::string orNull(const std::optional<std::string>& text) {
    return text.value_or("null");
}

} // namespace duzeva::text
