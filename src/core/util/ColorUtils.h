#pragma once

#include <cstdint>

namespace duzeva::core::ColorUtils {

/// Blends two ARGB colours channel by channel: a ratio of 0 gives `colorA`, and 1 gives `colorB`.
std::uint32_t interpolation(std::uint32_t colorA, std::uint32_t colorB, double ratio);

} // namespace duzeva::core::ColorUtils
