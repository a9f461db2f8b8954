#pragma once

#include <string>
#include <string_view>

namespace duzeva::host {

/// Compares as schemes and header names do: ASCII letters of either case are the same.
bool equalsIgnoringAsciiCase(std::string_view first, std::string_view second);

/// Whether the address starts with the scheme and "://".
bool hasScheme(std::string_view url, std::string_view scheme);

/// Escapes what no address may hold (spaces, control characters, non-ASCII bytes) and leaves the rest alone.
std::string escapeUrl(std::string_view url);

/// Escapes everything but letters, digits and "-._~".
std::string percentEncode(std::string_view text);

/// A "%" without two hexadecimal digits stays as it is.
std::string percentDecode(std::string_view text);

} // namespace duzeva::host
