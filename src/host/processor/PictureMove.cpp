#include "host/processor/PictureMove.h"

#include "host/processor/Rasteriser.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace duzeva::host {

namespace {

/// The rows of the bands by which the parts of the picture to move are looked up as each row is moved.
constexpr int MOVE_BAND_ROWS = 8;

/// A pan's frame meets the picture out of the caches: the window system read it since, and the frame's other work
/// went through them. The pixels of the row this many ahead are asked for as each row is moved, which took a pan's
/// moves from about 170 us to 120 us a frame; one or four rows ahead did as well.
constexpr int ROWS_ASKED_AHEAD = 2;

/// The pixels of a line of the caches.
constexpr int LINE_PIXELS = 16;

/// The widest gap between two parts of a row that is moved with them where it is drawn again anyway. A pan's parts
/// are runs of squares of 8 pixels, many a square or two from the next across squares drawn again: joined, a pan
/// frame's copies of rows fell from about 2,400 to 1,500, which costs less than the few pixels more that they copy.
constexpr int MOST_JOINED_GAP_PIXELS = 32;

bool holds(const PixelBox& outer, const PixelBox& inner) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.bottom >= outer.bottom &&
           inner.top <= outer.top;
}

/// Sorts `count` items by the bands of rows that they reach, so that a row looks only at those of its band: `entryOf`
/// gives what goes into `into` for the item at an index, once for each band from the first to the last that `bandsOf`
/// gives it (none where the last lies below the first), and `starts` where each of the `bands` bands' entries begin,
/// with one more for the end. `filled` is room for the sort.
template <typename BandsOf, typename EntryOf, typename Entry>
void sortByBands(std::size_t count, int bands, const BandsOf& bandsOf, const EntryOf& entryOf,
                 std::vector<std::size_t>& starts, std::vector<std::size_t>& filled, std::vector<Entry>& into) {
    starts.assign(static_cast<std::size_t>(bands) + 1, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const auto [first, last] = bandsOf(i);
        for (int band = first; band <= last; ++band) {
            ++starts[static_cast<std::size_t>(band) + 1];
        }
    }
    for (std::size_t band = 1; band < starts.size(); ++band) {
        starts[band] += starts[band - 1];
    }
    into.resize(starts.back());
    filled.assign(starts.begin(), starts.end() - 1);
    for (std::size_t i = 0; i < count; ++i) {
        const auto [first, last] = bandsOf(i);
        for (int band = first; band <= last; ++band) {
            into[filled[static_cast<std::size_t>(band)]++] = entryOf(i);
        }
    }
}

} // namespace

void PictureMove::joinAcrossGaps(const Canvas& canvas, std::span<const ScreenDamage::Move> moves,
                                 std::span<const PixelBox> drawnAfter) {
    _joined.clear();
    // A pan's gaps are many and its boxes up to a few hundred: each gap looks only at the boxes that reach its band.
    const int bands = (canvas.height + MOVE_BAND_ROWS - 1) / MOVE_BAND_ROWS;
    // A box's rows within the picture, none for a box outside it.
    const auto bandsOf = [&](std::size_t i) {
        const PixelBox inside = drawnAfter[i].intersected(canvas.box());
        return inside.isEmpty() ? std::pair{0, -1}
                                : std::pair{inside.bottom / MOVE_BAND_ROWS, (inside.top - 1) / MOVE_BAND_ROWS};
    };
    sortByBands(
        drawnAfter.size(), bands, bandsOf, [&](std::size_t i) { return drawnAfter[i]; }, _boxStarts, _bandFilled,
        _bandBoxes);
    const auto drawnOver = [&](const PixelBox& gap) {
        const auto band = static_cast<std::size_t>(gap.bottom / MOVE_BAND_ROWS);
        return std::any_of(_bandBoxes.begin() + static_cast<std::ptrdiff_t>(_boxStarts[band]),
                           _bandBoxes.begin() + static_cast<std::ptrdiff_t>(_boxStarts[band + 1]),
                           [&](const PixelBox& box) { return holds(box, gap); });
    };
    for (const ScreenDamage::Move& move : moves) {
        if (move.box.isEmpty()) {
            continue;
        }
        if (!_joined.empty()) {
            PixelBox& last = _joined.back().box;
            const PixelBox gap{last.right, move.box.bottom, move.box.left, move.box.top};
            if (last.bottom == move.box.bottom && last.top == move.box.top && gap.left <= gap.right &&
                gap.right - gap.left <= MOST_JOINED_GAP_PIXELS && (gap.isEmpty() || drawnOver(gap))) {
                last.right = move.box.right;
                continue;
            }
        }
        _joined.push_back(move);
    }
}

void PictureMove::apply(const Canvas& canvas, std::span<const ScreenDamage::Move> given,
                        std::span<const PixelBox> drawnAfter) {
    joinAcrossGaps(canvas, given, drawnAfter);
    const std::span<const ScreenDamage::Move> moves = _joined;
    PixelBox all;
    for (const ScreenDamage::Move& move : moves) {
        all = all.united(move.box);
    }
    // Nothing to move; empty parts alone may unite into a box whose top lies below its bottom.
    if (all.isEmpty()) {
        return;
    }
    const auto copyRow = [](std::uint32_t* into, const std::uint32_t* from, int pixels) {
        std::memmove(into, from, 4 * static_cast<std::size_t>(pixels));
    };
    // In place, row by row in the order that reads each pixel before it is written: a row takes only from the row
    // `dy` away, which comes later, or from its own row, whose parts are taken against the offset.
    const int dx = moves.front().dx;
    const int dy = moves.front().dy;
    // A pan moves thousands of runs: each row looks only at those that reach its band of rows, in their order.
    const int bands = (all.top - all.bottom + MOVE_BAND_ROWS - 1) / MOVE_BAND_ROWS;
    // An empty part reaches no band.
    const auto bandsOf = [&](std::size_t i) {
        const PixelBox& box = moves[i].box;
        return box.isEmpty()
                   ? std::pair{0, -1}
                   : std::pair{(box.bottom - all.bottom) / MOVE_BAND_ROWS, (box.top - 1 - all.bottom) / MOVE_BAND_ROWS};
    };
    sortByBands(
        moves.size(), bands, bandsOf, [](std::size_t i) { return static_cast<std::uint32_t>(i); }, _bandStarts,
        _bandFilled, _bandMoves);
    const int rows = all.top - all.bottom;
    const auto rowAt = [&](int step) { return dy > 0 ? all.top - 1 - step : all.bottom + step; };
    const auto bandOf = [&](int y) { return static_cast<std::size_t>((y - all.bottom) / MOVE_BAND_ROWS); };
    for (int step = 0; step < rows; ++step) {
        const int y = rowAt(step);
        // Here, not in a function of its own: g++ 12 takes a function that only asks for memory to change nothing,
        // and leaves its calls out.
        if (step + ROWS_ASKED_AHEAD < rows) {
            const int ahead = rowAt(step + ROWS_ASKED_AHEAD);
            const auto aheadBand = bandOf(ahead);
            for (std::size_t i = _bandStarts[aheadBand]; i < _bandStarts[aheadBand + 1]; ++i) {
                const ScreenDamage::Move& move = moves[_bandMoves[i]];
                if (ahead >= move.box.bottom && ahead < move.box.top) {
                    const std::uint32_t* from = canvas.row(ahead - dy);
                    for (int x = move.box.left; x < move.box.right; x += LINE_PIXELS) {
                        __builtin_prefetch(from + (x - dx));
                    }
                    __builtin_prefetch(from + (move.box.right - 1 - dx));
                }
            }
        }
        const auto band = bandOf(y);
        const std::size_t begin = _bandStarts[band];
        const std::size_t end = _bandStarts[band + 1];
        for (std::size_t i = begin; i < end; ++i) {
            const ScreenDamage::Move& move = moves[_bandMoves[dx > 0 ? end - 1 - (i - begin) : i]];
            if (y >= move.box.bottom && y < move.box.top) {
                copyRow(canvas.row(y) + move.box.left, canvas.row(y - dy) + move.box.left - dx,
                        move.box.right - move.box.left);
            }
        }
    }
}

} // namespace duzeva::host
