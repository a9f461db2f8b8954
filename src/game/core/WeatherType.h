#pragma once

namespace duzeva::game {

/// The ids of a station's weather.
struct WeatherType {
    static constexpr const char* SUN = "1";
    static constexpr const char* SNOW = "2";
    static constexpr const char* RAIN = "3";
};

} // namespace duzeva::game
