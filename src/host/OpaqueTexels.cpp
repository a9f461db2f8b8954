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

OpaqueTexels::OpaqueTexels(const Image& image) {
    Finder finder(image.width(), image.height());
    finder.add(image.pixels());
    *this = finder.take();
}

OpaqueTexels::Finder::Finder(int width, int height) {
    _found._width = width;
    _found._height = height;
    _found._wordsPerRow = (static_cast<std::size_t>(width) + WORD_BITS - 1) / WORD_BITS;
    _found._bits.assign(_found._wordsPerRow * static_cast<std::size_t>(height), 0);
}

void OpaqueTexels::Finder::add(std::span<const Pixel> rows) {
    const auto rowPixels = static_cast<std::size_t>(_found._width);
    for (std::size_t first = 0; first + rowPixels <= rows.size() && _rowsAdded < _found._height; first += rowPixels) {
        // The picture's first row is the top one.
        std::uint64_t* bits =
            &_found._bits[static_cast<std::size_t>(_found._height - 1 - _rowsAdded) * _found._wordsPerRow];
        const std::span<const Pixel> row = rows.subspan(first, rowPixels);
        for (std::size_t x = 0; x < rowPixels; ++x) {
            const bool opaque = row[x].alpha == UINT8_MAX;
            bits[x / WORD_BITS] |= std::uint64_t{opaque} << (x % WORD_BITS);
            _anyOpaque = _anyOpaque || opaque;
            _allOpaque = _allOpaque && opaque;
        }
        ++_rowsAdded;
    }
}

OpaqueTexels OpaqueTexels::Finder::take() {
    OpaqueTexels found = std::move(_found);
    found._all = _allOpaque && _rowsAdded == found._height;
    if (found._all || !_anyOpaque) {
        found._bits = {};
    }
    return found;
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
