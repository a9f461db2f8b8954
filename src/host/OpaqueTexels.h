#pragma once

#include "host/Image.h"

#include <cstdint>
#include <span>
#include <vector>

namespace duzeva::host {

/// Which texels of a picture are wholly opaque, so that a draw of them is known to hide whatever lies below it. Rows
/// count from the picture's BOTTOM, as texture coordinates do. Keeps a bit a texel only for a picture that is partly
/// opaque.
class OpaqueTexels {
public:
    class Finder;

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

/// Finds the opaque texels of a picture that comes a band of rows at a time, from the top.
class OpaqueTexels::Finder {
public:
    Finder(int width, int height);

    /// The next whole rows.
    void add(std::span<const Pixel> rows);

    /// What the rows given so far found; the finder is then used up.
    OpaqueTexels take();

private:
    OpaqueTexels _found;
    int _rowsAdded = 0;
    bool _anyOpaque = false;
    bool _allOpaque = true;
};

} // namespace duzeva::host
