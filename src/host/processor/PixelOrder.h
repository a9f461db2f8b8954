#pragma once

#include "host/Image.h"

#include <bit>
#include <cstdint>

namespace duzeva::host {

static_assert(std::endian::native == std::endian::little, "Pixels are packed as little-endian words.");

/// Where each channel of a 32-bit pixel lies in memory, byte by byte. The alpha, or the unused byte of a surface
/// without alpha, is always the fourth.
enum class PixelOrder {
    /// Red, green, blue, alpha: the order of `Pixel`.
    Rgba,
    /// Blue, green, red, alpha: a little-endian 0xAARRGGBB word, as most window surfaces of this desktop are.
    Bgra,
};

/// A pixel as a word of that order.
inline std::uint32_t packPixel(Pixel pixel, PixelOrder order) {
    const std::uint32_t first = order == PixelOrder::Rgba ? pixel.red : pixel.blue;
    const std::uint32_t third = order == PixelOrder::Rgba ? pixel.blue : pixel.red;
    return first | std::uint32_t{pixel.green} << 8 | third << 16 | std::uint32_t{pixel.alpha} << 24;
}

/// A word of that order as a pixel.
inline Pixel unpackPixel(std::uint32_t word, PixelOrder order) {
    const auto first = static_cast<std::uint8_t>(word);
    const auto third = static_cast<std::uint8_t>(word >> 16);
    return {order == PixelOrder::Rgba ? first : third, static_cast<std::uint8_t>(word >> 8),
            order == PixelOrder::Rgba ? third : first, static_cast<std::uint8_t>(word >> 24)};
}

} // namespace duzeva::host
