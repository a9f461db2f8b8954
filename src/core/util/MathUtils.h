#pragma once

#include <numbers>

namespace duzeva::core::MathUtils {

/// One degree in radians.
inline constexpr double degRad = std::numbers::pi / 180;

constexpr double deg2rad(double deg) {
    return degRad * deg;
}

} // namespace duzeva::core::MathUtils
