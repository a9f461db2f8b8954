#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Helpers for UTF-8 text. None depends on the process locale. A byte that is not part of a well-formed sequence
/// reads as U+FFFD.
namespace duzeva::text {

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;
inline constexpr std::size_t TO_END = std::string_view::npos;

// Code points

bool isValidUtf8(std::string_view text);

/// The text with U+FFFD in place of every ill-formed byte.
std::string toValidUtf8(std::string_view text);

/// The text without a leading byte order mark.
std::string_view withoutByteOrderMark(std::string_view text);

/// Reads the code point at the byte `offset`, which must lie inside the text, and moves `offset` past it.
char32_t nextCodePoint(std::string_view text, std::size_t& offset);

std::u32string codePoints(std::string_view text);
std::size_t codePointCount(std::string_view text);

/// Surrogates and values above U+10FFFF are written as U+FFFD.
void appendCodePoint(std::string& text, char32_t codePoint);
std::string fromCodePoint(char32_t codePoint);
std::string fromCodePoints(std::u32string_view codePoints);

// UTF-16, in which the server and the content files count and order characters

std::u16string toUtf16(std::string_view text);
/// The same into `units`, in the storage that it has.
void assignUtf16(std::u16string& units, std::string_view text);

/// A surrogate without its partner becomes U+FFFD.
std::string fromUtf16(std::u16string_view units);

std::size_t utf16Length(std::string_view text);

/// At most `count` UTF-16 units from `start` on. A character that the range would cut in half is left out.
std::string utf16Substring(std::string_view text, std::size_t start, std::size_t count = TO_END);

/// Orders by UTF-16 units: -1, 0 or 1.
int compareUtf16(std::string_view a, std::string_view b);

// Case: Unicode's one-to-one mappings, the same in every language

std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);
bool equalsIgnoreCase(std::string_view a, std::string_view b);

// Searching and cutting

bool contains(std::string_view text, std::string_view part);

/// The pieces between the separators, empty ones included, so an empty text gives one empty piece. An empty separator
/// gives one piece for each code point.
std::vector<std::string> split(std::string_view text, std::string_view separator);

std::string join(const std::vector<std::string>& pieces, std::string_view separator);

/// Trimming takes off ASCII white space: blank, tab, line feed, vertical tab, form feed and carriage return.
std::string trim(std::string_view text);
std::string trimStart(std::string_view text);
std::string trimEnd(std::string_view text);

/// What is put in is not searched again. An empty `from` changes nothing.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
std::string replaceFirst(std::string_view text, std::string_view from, std::string_view to);

/// Fills the text up to `width` code points; a longer text stays whole.
std::string padStart(std::string_view text, std::size_t width, char fill);
std::string padEnd(std::string_view text, std::size_t width, char fill);

/// The text, or "null" when there is none: how an absent text shows in logs and printed forms.
std::string orNull(const std::optional<std::string>& text);

} // namespace duzeva::text
