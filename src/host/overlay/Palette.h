/*
 * Holds the overlay's colours as compile-time constants, with a helper that changes their opacity.
 */
#pragma once

#include "host/Geometry.h"

/// The game's colours, as the overlay uses them.
namespace duzeva::host::palette {

inline constexpr Color NAVY = Color::fromRgb(0x1F3A4D);
inline constexpr Color CREAM = Color::fromRgb(0xF7F0E1);
inline constexpr Color INK = Color::fromRgb(0x24303A);
inline constexpr Color BRASS = Color::fromRgb(0xE0A63B);
inline constexpr Color GREEN = Color::fromRgb(0x3F9B5B);
inline constexpr Color WHITE = Color::fromRgb(0xFFFFFF);
inline constexpr Color BLACK = Color::fromRgb(0x000000);

// Replaces the alpha instead of scaling it: a colour faded to 0.5 and then to 0.6 ends at 0.6.
constexpr Color faded(Color color, float alpha) {
    return {color.red, color.green, color.blue, alpha};
}

} // namespace duzeva::host::palette
