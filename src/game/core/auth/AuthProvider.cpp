/*
 * Converts providers to names and back through one table.
 */
#include "game/core/auth/AuthProvider.h"

#include <algorithm>
#include <array>

namespace duzeva::game {

namespace {

// Indexed by the enum's value, so the order must match `AuthProvider`: "apple" at index 2 is
// `APPLE`.
constexpr std::array<std::string_view, 4> NAMES{"none", "facebook", "apple", "portal"};

} // namespace

std::string toString(AuthProvider provider) {
    return std::string(NAMES.at(static_cast<std::size_t>(provider)));
}

std::optional<AuthProvider> parseProvider(std::string_view name) {
    const auto found = std::ranges::find(NAMES, name);
    // Case counts: "Apple" gives no provider.
    if (found == NAMES.end()) {
        return std::nullopt;
    }
    return static_cast<AuthProvider>(found - NAMES.begin());
}

} // namespace duzeva::game
