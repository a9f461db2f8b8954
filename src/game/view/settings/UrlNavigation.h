#pragma once

#include <string>
#include <string_view>

namespace duzeva::game {

/// Opens an outside web page whose address may name the player.
class UrlNavigation {
public:
    /// The placeholder that stands for the player's id in an address.
    static constexpr std::string_view ID = "{ID}";

    /// Puts `id` in place of every "{ID}" of `pattern` and hands the address to the system browser, which opens only
    /// http and https addresses.
    static void openUrlWithID(const std::string& pattern, const std::string& id);
};

} // namespace duzeva::game
