#include "host/Url.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace duzeva::host {

namespace {

char lowerAscii(char character) {
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}

bool isPrintable(char character) {
    return character > ' ' && character <= '~';
}

bool isUnreserved(char character) {
    constexpr std::string_view OTHERS = "0123456789-._~";
    const char lower = lowerAscii(character);
    return (lower >= 'a' && lower <= 'z') || OTHERS.find(character) != std::string_view::npos;
}

std::string escapeAllBut(bool (*isKept)(char), std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char character : text) {
        if (isKept(character)) {
            escaped += character;
        } else {
            escaped += fmt::format("%{:02X}", static_cast<unsigned char>(character));
        }
    }
    return escaped;
}

} // namespace

bool equalsIgnoringAsciiCase(std::string_view first, std::string_view second) {
    return std::ranges::equal(first, second, {}, lowerAscii, lowerAscii);
}

bool hasScheme(std::string_view url, std::string_view scheme) {
    return url.find("://") == scheme.size() && equalsIgnoringAsciiCase(url.substr(0, scheme.size()), scheme);
}

std::string escapeUrl(std::string_view url) {
    return escapeAllBut(isPrintable, url);
}

std::string percentEncode(std::string_view text) {
    return escapeAllBut(isUnreserved, text);
}

std::string percentDecode(std::string_view text) {
    std::string decoded;
    while (!text.empty()) {
        unsigned char byte = 0;
        const bool isEscape = text.size() >= 3 && text[0] == '%' &&
                              std::from_chars(text.data() + 1, text.data() + 3, byte, 16).ptr == text.data() + 3;
        decoded += isEscape ? static_cast<char>(byte) : text[0];
        text.remove_prefix(isEscape ? 3 : 1);
    }
    return decoded;
}

} // namespace duzeva::host
