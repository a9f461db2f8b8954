#pragma once

namespace duzeva::game {

/// How an experience wagon shows that it is full.
struct XpFullnessType {
    /// The way a passenger wagon does.
    static constexpr const char* PEOPLE = "0";
};

} // namespace duzeva::game
