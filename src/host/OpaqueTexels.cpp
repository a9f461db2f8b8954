#include "host/OpaqueTexels.h"

#include <algorithm>
#include <limits>
#include <span>

namespace duzeva::host {

namespace {

constexpr int WORD_BITS = 64;

/// The bits of a word from `first` to `last`, both included.
std::uint64_t bitsBetween(int first, int last) {
    const std::uint64_t upToLast =
        last == WORD_BITS - 1 ? std::numeric_limits<std::uint64_t>::max() : (std::uint64_t{1} << (last + 1)) - 1;
    return upToLast & ~((std::uint64_t{1} << first) - 1);
}

} // namespace

OpaqueTexels::OpaqueTexels(const Image& image) : _width(image.width()), _height(image.height()) {
    const std::span<const Pixel> pixels = image.pixels();
    _all = std::ranges::all_of(pixels, [](const Pixel& pixel) { return pixel.alpha == UINT8_MAX; });
    if (_all || std::ranges::none_of(pixels, [](const Pixel& pixel) { return pixel.alpha == UINT8_MAX; })) {
        return;
    }
    _wordsPerRow = (static_cast<std::size_t>(_width) + WORD_BITS - 1) / WORD_BITS;
    _bits.assign(_wordsPerRow * static_cast<std::size_t>(_height), 0);
    const auto rowPixels = static_cast<std::size_t>(_width);
    for (int y = 0; y < _height; ++y) {
        // The image's first row is the top one.
        std::uint64_t* bits = &_bits[static_cast<std::size_t>(_height - 1 - y) * _wordsPerRow];
        const std::span<const Pixel> row = pixels.subspan(static_cast<std::size_t>(y) * rowPixels, rowPixels);
        for (std::size_t x = 0; x < rowPixels; ++x) {
            bits[x / WORD_BITS] |= std::uint64_t{row[x].alpha == UINT8_MAX} << (x % WORD_BITS);
        }
    }
}

bool OpaqueTexels::covers(int left, int bottom, int right, int top) const {
    if (left > right || bottom > top || left < 0 || bottom < 0 || right >= _width || top >= _height) {
        return false;
    }
    if (_all || _bits.empty()) {
        return _all;
    }
    const int firstWord = left / WORD_BITS;
    const int lastWord = right / WORD_BITS;
    for (int y = bottom; y <= top; ++y) {
        const std::uint64_t* row = &_bits[static_cast<std::size_t>(y) * _wordsPerRow];
        for (int word = firstWord; word <= lastWord; ++word) {
            const int first = word == firstWord ? left % WORD_BITS : 0;
            const int last = word == lastWord ? right % WORD_BITS : WORD_BITS - 1;
            const std::uint64_t wanted = bitsBetween(first, last);
            if ((row[word] & wanted) != wanted) {
                return false;
            }
        }
    }
    return true;
}

} // namespace duzeva::host
