/*
 * Turns bytes into text that fits in a URL, as percent escapes, query strings or Base64, and reads
 * percent escapes back.
 */
#include "runtime/Encoding.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include <fmt/format.h>

namespace duzeva::encoding {

namespace {

constexpr std::size_t ESCAPE_LENGTH = 3;

bool isUnreserved(char c) {
    const bool isLetter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool isDigit = c >= '0' && c <= '9';
    return isLetter || isDigit || c == '-' || c == '_' || c == '.' || c == '~';
}

/// The byte that the text begins with, when that is written as an escape.
std::optional<char> leadingEscape(std::string_view text) {
    if (text.size() < ESCAPE_LENGTH || text.front() != '%') {
        return std::nullopt;
    }
    std::uint8_t byte = 0;
    const char* end = text.data() + ESCAPE_LENGTH;
    // Both digits must be consumed: in "%4G" parsing stops at the G, so this is no escape and
    // `percentDecode` keeps the percent sign as it stands.
    if (std::from_chars(text.data() + 1, end, byte, 16).ptr != end) {
        return std::nullopt;
    }
    return static_cast<char>(byte);
}

} // namespace

std::string percentEncode(std::string_view bytes) {
    std::string encoded;
    for (const char c : bytes) {
        if (isUnreserved(c)) {
            encoded += c;
        } else {
            // The cast keeps bytes from 0x80 up from being formatted as negative numbers where
            // `char` is signed. A space becomes %20.
            encoded += fmt::format("%{:02X}", static_cast<std::uint8_t>(c));
        }
    }
    return encoded;
}

std::string percentDecode(std::string_view text) {
    std::string decoded;
    while (!text.empty()) {
        const std::optional<char> escaped = leadingEscape(text);
        decoded += escaped.value_or(text.front());
        // Moves past the whole escape, so decoded text is never decoded again: "%2541" gives
        // "%41", not "A". A plus sign stays a plus sign.
        text.remove_prefix(escaped ? ESCAPE_LENGTH : 1);
    }
    return decoded;
}

std::string queryString(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string query;
    for (const auto& [name, value] : pairs) {
        query += fmt::format("{}{}={}", query.empty() ? "" : "&", percentEncode(name), percentEncode(value));
    }
    return query;
}

std::string base64Encode(std::string_view bytes) {
    constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    for (std::size_t start = 0; start < bytes.size(); start += 3) {
        const std::string_view group = bytes.substr(start, 3);
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            // A short last group is filled up with zero bits, so that the shifts below are the
            // same for each group.
            bits = bits << 8 | (i < group.size() ? static_cast<std::uint8_t>(group[i]) : 0u);
        }
        for (std::size_t i = 0; i < 4; ++i) {
            // A group of n bytes fills n + 1 characters, and the rest is padding. The single byte
            // "M" (0x4D) gives the bits 0x4D0000, hence the indexes 19 and 16, and so "TQ==".
            encoded += i <= group.size() ? ALPHABET[bits >> (18 - 6 * i) & 0x3F] : '=';
        }
    }
    return encoded;
}

} // namespace duzeva::encoding
