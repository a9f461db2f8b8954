#pragma once

#include "host/Image.h"

#include <cstdint>
#include <vector>

namespace duzeva::host {

/// Which texels of a picture are wholly opaque, so that a draw of them is known to hide whatever lies below it. Rows
/// count from the picture's BOTTOM, as texture coordinates do. Keeps a bit a texel only for a picture that is partly
/// opaque.
class OpaqueTexels {
public:
    /// Knows of no opaque texel.
    OpaqueTexels() = default;
    explicit OpaqueTexels(const Image& image);

    /// Whether every texel is opaque.
    bool all() const { return _all; }

    /// Whether every texel in columns `left` to `right` and rows `bottom` to `top`, all four included, is opaque;
    /// false for a range that reaches outside the picture or is empty.
    bool covers(int left, int bottom, int right, int top) const;

private:
    int _width = 0;
    int _height = 0;
    bool _all = false;
    std::size_t _wordsPerRow = 0;
    std::vector<std::uint64_t> _bits;
};

} // namespace duzeva::host
