#pragma once

#include "host/Geometry.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace duzeva::host {

/// Which of many boxes may meet a part of the screen, found from the squares of the screen that each box meets, so
/// that a box drawn again asks only of the few that lie there, not of all the pieces of a draw.
class BoxesByPlace {
public:
    /// Indexes the `count` boxes that `boxOf(i)` gives; empty ones meet nothing.
    template <typename BoxOf>
    void index(std::size_t count, BoxOf boxOf);
    void forget() { _indexed = false; }
    bool isIndexed() const { return _indexed; }
    /// Calls `visit(i)` once for each box that may meet `part`, those that do among them, in the order of `i`.
    /// `scratch` is room for the search, kept by the caller.
    template <typename Visit>
    void eachMeeting(const PixelBox& part, std::vector<std::uint64_t>& scratch, Visit visit) const;

private:
    /// The side of the squares of the screen by which boxes are found.
    static constexpr int SQUARE_PIXELS = 64;

    PixelBox _area;
    int _columns = 0;
    int _rows = 0;
    std::size_t _count = 0;
    /// Where each square's boxes start in `_entries`, and where the last one's end.
    std::vector<std::uint32_t> _starts;
    std::vector<std::uint32_t> _entries;
    bool _indexed = false;
};

template <typename BoxOf>
void BoxesByPlace::index(std::size_t count, BoxOf boxOf) {
    _count = count;
    _area = {};
    for (std::size_t i = 0; i < count; ++i) {
        _area = _area.united(boxOf(i));
    }
    _columns = _area.isEmpty() ? 0 : (_area.right - _area.left + SQUARE_PIXELS - 1) / SQUARE_PIXELS;
    _rows = _area.isEmpty() ? 0 : (_area.top - _area.bottom + SQUARE_PIXELS - 1) / SQUARE_PIXELS;
    const auto squares = static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows);
    // Each square's count goes one place on, so that the sums up to it give where its boxes start; then each box is
    // put at its squares' next free places, which ends each start where the next square's boxes begin.
    _starts.assign(squares + 1, 0);
    const auto eachSquareOf = [this](const PixelBox& box, auto each) {
        if (box.isEmpty()) {
            return;
        }
        const int firstColumn = (box.left - _area.left) / SQUARE_PIXELS;
        const int lastColumn = (box.right - 1 - _area.left) / SQUARE_PIXELS;
        for (int row = (box.bottom - _area.bottom) / SQUARE_PIXELS; row <= (box.top - 1 - _area.bottom) / SQUARE_PIXELS;
             ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                each(static_cast<std::size_t>(row) * static_cast<std::size_t>(_columns) +
                     static_cast<std::size_t>(column));
            }
        }
    };
    for (std::size_t i = 0; i < count; ++i) {
        eachSquareOf(boxOf(i), [this](std::size_t square) { ++_starts[square + 1]; });
    }
    for (std::size_t square = 1; square <= squares; ++square) {
        _starts[square] += _starts[square - 1];
    }
    _entries.resize(_starts[squares]);
    for (std::size_t i = 0; i < count; ++i) {
        eachSquareOf(boxOf(i),
                     [this, i](std::size_t square) { _entries[_starts[square]++] = static_cast<std::uint32_t>(i); });
    }
    for (std::size_t square = squares; square > 0; --square) {
        _starts[square] = _starts[square - 1];
    }
    _starts[0] = 0;
    _indexed = true;
}

template <typename Visit>
void BoxesByPlace::eachMeeting(const PixelBox& part, std::vector<std::uint64_t>& scratch, Visit visit) const {
    const PixelBox inside = part.intersected(_area);
    if (inside.isEmpty()) {
        return;
    }
    const int firstColumn = (inside.left - _area.left) / SQUARE_PIXELS;
    const int lastColumn = (inside.right - 1 - _area.left) / SQUARE_PIXELS;
    const int firstRow = (inside.bottom - _area.bottom) / SQUARE_PIXELS;
    const int lastRow = (inside.top - 1 - _area.bottom) / SQUARE_PIXELS;
    const auto squareAt = [this](int row, int column) {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(_columns) + static_cast<std::size_t>(column);
    };
    // A square's boxes lie in their order already; those of several are gathered as bits, each once.
    if (firstColumn == lastColumn && firstRow == lastRow) {
        const std::size_t square = squareAt(firstRow, firstColumn);
        for (std::size_t entry = _starts[square]; entry < _starts[square + 1]; ++entry) {
            visit(static_cast<std::size_t>(_entries[entry]));
        }
        return;
    }
    scratch.assign((_count + 63) / 64, 0);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const std::size_t square = squareAt(row, column);
            for (std::size_t entry = _starts[square]; entry < _starts[square + 1]; ++entry) {
                const std::uint32_t i = _entries[entry];
                scratch[i / 64] |= std::uint64_t{1} << (i % 64);
            }
        }
    }
    for (std::size_t word = 0; word < scratch.size(); ++word) {
        for (std::uint64_t bits = scratch[word]; bits != 0; bits &= bits - 1) {
            visit(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
        }
    }
}

} // namespace duzeva::host
