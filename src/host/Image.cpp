/*
 * Makes, scales, flips and compares pictures held as one block of rows, top row first. Sizes are
 * checked on construction and coordinates in `indexOf`, which both forms of `at` go through.
 * `resized` maps each new pixel back to a rectangle of the source, whose edges may cut through
 * pixels, and `average` blends what lies inside it.
 */
#include "host/Image.h"

#include "host/Services.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace duzeva::host {

namespace {

/// How much of the pixel at `index` lies between `from` and `to`.
double overlap(int index, double from, double to) {
    // Both ends are clipped to the pixel. Shrinking a width of 3 to 2 makes the first span 0 to
    // 1.5, which takes 1 of pixel 0 and 0.5 of pixel 1.
    return std::min<double>(index + 1, to) - std::max<double>(index, from);
}

std::uint8_t toByte(double value) {
    // Rounds halves up; the value must already lie between 0 and 255, as the cast would wrap it.
    return static_cast<std::uint8_t>(std::lround(value));
}

/// Colours are weighted by their alpha, so that transparent pixels don't darken the edges.
Pixel average(const Image& image, double left, double top, double right, double bottom) {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;
    // The size checks keep a far edge that rounding pushed just past the picture from reading
    // outside it.
    for (int y = static_cast<int>(top); y < bottom && y < image.height(); ++y) {
        for (int x = static_cast<int>(left); x < right && x < image.width(); ++x) {
            const Pixel pixel = image.at(x, y);
            const double weight = overlap(x, left, right) * overlap(y, top, bottom) * pixel.alpha;
            red += pixel.red * weight;
            green += pixel.green * weight;
            blue += pixel.blue * weight;
            alpha += weight;
        }
    }
    // Nothing visible was covered, and the colour divisions below would divide by zero.
    if (alpha == 0) {
        return {};
    }
    const double area = (right - left) * (bottom - top);
    // Colours are divided by the summed alpha, but alpha by the area. One opaque red pixel beside
    // a fully transparent one gives red 255 and alpha 127.5, stored as 128.
    return {toByte(red / alpha), toByte(green / alpha), toByte(blue / alpha), toByte(alpha / area)};
}

} // namespace

Image::Image(int width, int height, Pixel fill) : _width(width), _height(height) {
    // Must precede the allocation, where a negative side would turn into a huge count.
    requireSize(width, height);
    _pixels.assign(static_cast<std::size_t>(width) * height, fill);
}

void Image::requireSize(int width, int height) {
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE) {
        throw HostError(
            fmt::format("An image cannot be {}x{} pixels: each side must be from 1 to {}.", width, height, MAX_SIDE));
    }
}

Image Image::resized(int width, int height) const {
    // Throws for a bad size before the divisions below, so a side of zero never reaches them.
    Image result(width, height);
    const double stepX = static_cast<double>(_width) / width;
    const double stepY = static_cast<double>(_height) / height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            result.at(x, y) = average(*this, x * stepX, y * stepY, (x + 1) * stepX, (y + 1) * stepY);
        }
    }
    return result;
}

void Image::flipVertically() {
    // A row at a time through a spare one, as every frame that a test reads back is turned over.
    const std::size_t rowBytes = static_cast<std::size_t>(_width) * sizeof(Pixel);
    std::vector<Pixel> spare(static_cast<std::size_t>(_width));
    // Stops at the middle: with 5 rows, 0 and 4 then 1 and 3 change places, and row 2 stays.
    for (int y = 0; y < _height / 2; ++y) {
        Pixel* top = &at(0, y);
        Pixel* bottom = &at(0, _height - 1 - y);
        std::memcpy(spare.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, spare.data(), rowBytes);
    }
}

bool Image::operator==(const Image& other) const {
    static_assert(std::has_unique_object_representations_v<Pixel>, "equal pixels must be equal bytes");
    if (_width != other._width || _height != other._height) {
        return false;
    }
    // Two images without pixels are equal, and `memcmp` is not handed their possibly null
    // pointers.
    return _pixels.empty() || std::memcmp(_pixels.data(), other._pixels.data(), _pixels.size() * sizeof(Pixel)) == 0;
}

std::size_t Image::indexOf(int x, int y) const {
    // Both coordinates are checked, as an `x` past the row's end could otherwise land on a pixel
    // of the next row.
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        throw std::out_of_range(fmt::format("({}, {}) is outside an image of {}x{}.", x, y, _width, _height));
    }
    return static_cast<std::size_t>(y) * _width + x;
}

} // namespace duzeva::host
