#pragma once

#include <string>

namespace duzeva::game {

/// What a wagon is built to carry.
struct WagonType {
    static constexpr const char* CARGO = "cargo";
    static constexpr const char* PASSENGER_AND_MAIL = "passenger_and_mail";
    static constexpr const char* XP = "xp";

    /// Returns the text if it names a wagon type, and throws if it does not.
    static std::string getFromString(const std::string& text);
};

} // namespace duzeva::game
