#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace duzeva::host {

struct Vector2 {
    float x = 0;
    float y = 0;

    bool operator==(const Vector2&) const = default;
};

/// Each function that takes one says which corner is its origin.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool contains(Vector2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }

    bool operator==(const Rect&) const = default;
};

/// Channels from 0 to 1.
struct Color {
    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 1;

    static constexpr Color fromRgb(std::uint32_t rgb, float alpha = 1) {
        const auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xFF) / 255; };
        return {channel(16), channel(8), channel(0), alpha};
    }

    bool operator==(const Color&) const = default;
};

/// Whole pixels of the screen, from its BOTTOM left; `right` and `top` lie just outside.
struct PixelBox {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;

    bool isEmpty() const { return right <= left || top <= bottom; }
    long long area() const { return isEmpty() ? 0 : static_cast<long long>(right - left) * (top - bottom); }
    bool intersects(const PixelBox& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
    /// Inline, as the damage tracking and the rasteriser ask for them in their inner loops.
    PixelBox united(const PixelBox& other) const {
        if (isEmpty()) {
            return other;
        }
        if (other.isEmpty()) {
            return *this;
        }
        return {std::min(left, other.left), std::min(bottom, other.bottom), std::max(right, other.right),
                std::max(top, other.top)};
    }
    PixelBox intersected(const PixelBox& other) const {
        const PixelBox box{std::max(left, other.left), std::max(bottom, other.bottom), std::min(right, other.right),
                           std::min(top, other.top)};
        return box.isEmpty() ? PixelBox{} : box;
    }

    bool operator==(const PixelBox&) const = default;
};

/// The processor's renderer places each corner on a grid of this many steps to a pixel's side, as GL's renderer does,
/// and clamps it within this many pixels of the canvas's corner, so that the products of its edge functions fit in 64
/// bits. The damage tracking places corners alike to tell what moved by whole pixels.
constexpr int CORNER_GRID_STEPS = 256;
constexpr float FARTHEST_CORNER_PIXELS = 1 << 20;

/// `value` rounded to the nearest whole number, halves away from zero, to the bit as `std::round` gives it (its sign
/// kept, a value that is not a number left as it is); written out, as `std::round` is a call into the maths library
/// where the baseline instruction set has no instruction for it. The fraction of a float is exact, and floats from
/// 2^23 on are whole. Both the processor's renderer and the damage tracking place corners on a grid by it.
inline float roundedHalfAway(float value) {
    const float magnitude = std::abs(value);
    if (!(magnitude < 0x1p23F)) {
        return value;
    }
    const float whole = static_cast<float>(static_cast<int>(magnitude));
    return std::copysign(magnitude - whole >= 0.5F ? whole + 1.0F : whole, value);
}

} // namespace duzeva::host
