#pragma once

#include "host/Random.h"
#include "runtime/Number.h"

#include <cmath>
#include <numbers>

namespace duzeva::game::NumberUtils {

/// From `min` to `max`, both included.
inline int randomNumber(double min, double max) {
    return toInt(std::floor((max - min + 1) * host::random().next()) + min);
}

constexpr double degreeToRadians(double degree) {
    return degree / 180 * std::numbers::pi;
}

/// Unlike `std::clamp`, defined for crossed limits: `min` is tested first. NaN stays NaN.
constexpr double clamp(double value, double min, double max) {
    if (value < min) {
        return min;
    }
    return value > max ? max : value;
}

} // namespace duzeva::game::NumberUtils
