#pragma once

namespace duzeva::game {

/// The ids of a station's times of day.
struct DayPart {
    static constexpr const char* DAY = "1";
    static constexpr const char* NIGHT = "2";
    static constexpr const char* NIGHT_STAR_FALL = "3";
    /// The winter holiday night, with falling stars and north stars.
    static constexpr const char* NIGHT_START_FALL_XMASS = "4";
};

} // namespace duzeva::game
