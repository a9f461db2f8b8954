#pragma once

#include <string>
#include <string_view>

namespace duzeva::host {

/// Whether the address starts with the scheme and "://".
bool hasScheme(std::string_view url, std::string_view scheme);

/// Escapes what no address may hold (spaces, control characters, non-ASCII bytes) and leaves the rest alone.
std::string escapeUrl(std::string_view url);

} // namespace duzeva::host
