#pragma once

#include <cstdint>

namespace duzeva::host {

/// Eight bits a channel, with straight alpha.
struct Pixel {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 0;

    bool operator==(const Pixel&) const = default;
};

/// The longest side that a picture may have, in pixels: that of an `Image`, and the most that a reader of picture
/// files takes.
constexpr int MAX_PICTURE_SIDE = 8192;

} // namespace duzeva::host
