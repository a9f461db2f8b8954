/*
 * Works out which pixels of a box later opaque painting hides, with a bit for each pixel, and
 * trims the earlier steps to what still shows. `cut` goes through the steps from last to first, a
 * draw at a time: `cutStep` trims its parts by the bits set so far, then `cover` sets the bits for
 * what the draw itself paints opaque. Steps and covers must come in rising order of rank, as both
 * are walked backwards side by side.
 */
#include "host/processor/CoveredRows.h"

#include <algorithm>
#include <bit>

namespace duzeva::host {

namespace {

constexpr int WORD_BITS = 64;
constexpr std::uint64_t ALL_BITS = ~std::uint64_t{0};

/// The column past the last one before `past`, from `from` on, whose bit in `row` is clear; `from` where none is.
int pastLastClear(const std::uint64_t* row, int from, int past) {
    // The mask drops the columns from `past` on: with `past` 70 the last column is 69, bit 5 of
    // word 1, so bits 0 to 5 are kept. Clear bits before `from` are not masked out, hence the
    // `max` at the end.
    int word = (past - 1) / WORD_BITS;
    std::uint64_t clear = ~row[word] & (ALL_BITS >> (WORD_BITS - 1 - (past - 1) % WORD_BITS));
    while (clear == 0) {
        if (word * WORD_BITS <= from) {
            return from;
        }
        --word;
        clear = ~row[word];
    }
    return std::max(from, word * WORD_BITS + WORD_BITS - std::countl_zero(clear));
}

} // namespace

void CoveredRows::cut(std::span<const ScreenDamage::Operation> operations, std::span<const ScreenDamage::Cover> covers,
                      const PixelBox& box, std::vector<KeptFrame::RedrawStep>& steps, const PixelBox& under) {
    _box = box;
    // Rounded up to whole words: a box 130 pixels wide takes 3.
    _wordsPerRow = static_cast<std::size_t>((box.right - box.left + WORD_BITS - 1) / WORD_BITS);
    _covered.assign(_wordsPerRow * static_cast<std::size_t>(std::max(0, box.top - box.bottom)), 0);
    _coveredBox = {};
    _limits.assign(steps.size(), {});
    _columnsStart.assign(steps.size(), 0);
    _columns.clear();
    if (box.isEmpty() || covers.empty()) {
        return;
    }
    // Only what the steps before a draw reach is worth covering.
    _before.resize(steps.size() + 1);
    _before[0] = under.intersected(box);
    // Gathered before any step is cut, so from the parts as they were given.
    for (std::size_t step = 0; step < steps.size(); ++step) {
        _before[step + 1] = _before[step].united(steps[step].part);
    }
    std::size_t nextCover = covers.size();
    for (std::size_t end = steps.size(); end > 0;) {
        const std::size_t rank = steps[end - 1].rank;
        std::size_t begin = end - 1;
        while (begin > 0 && steps[begin - 1].rank == rank) {
            --begin;
        }
        // The parts of one draw in a box do not overlap, so none hides another.
        const PixelBox below = _before[begin];
        // The parts are noted before `cutStep` shrinks them, and all are cut before the draw's own
        // covers are marked, or the draw would hide itself.
        _parts.clear();
        for (std::size_t step = begin; step < end; ++step) {
            if (const PixelBox part = steps[step].part.intersected(below); !part.isEmpty()) {
                _parts.push_back(part);
            }
            cutStep(steps[step], step);
        }
        if (_parts.empty()) {
            end = begin;
            continue;
        }
        while (nextCover > 0 && covers[nextCover - 1].rank > rank) {
            --nextCover;
        }
        const ScreenDamage::Operation& operation = operations[rank];
        if (operation.isClear) {
            for (const PixelBox& part : _parts) {
                cover(part);
            }
        }
        for (; nextCover > 0 && covers[nextCover - 1].rank == rank; --nextCover) {
            const ScreenDamage::Cover& opaque = covers[nextCover - 1];
            // A hidden pair is not drawn, though what hides it may lie past the steps given.
            const std::size_t triangle = 2 * opaque.pair;
            // Pair 3 is triangles 6 and 7. A pair that `hidden` does not reach counts as hidden,
            // so it covers nothing.
            if (operation.hiddenCount > 0 && (triangle + 1 >= operation.hidden.size() || operation.hidden[triangle] ||
                                              operation.hidden[triangle + 1])) {
                continue;
            }
            for (const PixelBox& part : _parts) {
                cover(opaque.box.intersected(part));
            }
        }
        end = begin;
    }
    // The pointers are set last, as `_columns` may move in memory while it grows.
    for (std::size_t step = 0; step < steps.size(); ++step) {
        if (_limits[step].top > _limits[step].bottom) {
            _limits[step].columns = _columns.data() + _columnsStart[step];
        }
    }
}

void CoveredRows::cutStep(KeptFrame::RedrawStep& step, std::size_t index) {
    const PixelBox part = step.part;
    // A row keeps both of its ends where they lie outside every cover on either side.
    if (!part.intersects(_coveredBox) || part.intersected(_box) != part ||
        (part.left < _coveredBox.left && part.right > _coveredBox.right)) {
        return;
    }
    const std::size_t start = _columns.size();
    _columns.resize(start + 2 * static_cast<std::size_t>(part.top - part.bottom));
    std::int32_t* columns = _columns.data() + start;
    PixelBox left;
    bool uneven = false;
    const int first = part.left - _box.left;
    const int last = part.right - 1 - _box.left;
    const auto isCovered = [](const std::uint64_t* row, int column) {
        return ((row[column / WORD_BITS] >> (column % WORD_BITS)) & 1U) != 0;
    };
    for (int y = part.bottom; y < part.top; ++y) {
        const std::uint64_t* row = _covered.data() + static_cast<std::size_t>(y - _box.bottom) * _wordsPerRow;
        int from = first;
        int past = last + 1;
        if (isCovered(row, first)) {
            from = firstClearIn(row, first, last + 1);
        }
        // Covered pixels between the ends stay in: in columns 0 to 9 with 0 to 3, 6 and 9 covered,
        // the row keeps 4 to 8. In a row covered throughout, `from` is already past `last`, and
        // the row ends up empty.
        if (from <= last && isCovered(row, last)) {
            past = pastLastClear(row, from, last + 1);
        }
        past = std::max(from, past);
        *columns++ = from + _box.left;
        *columns++ = past + _box.left;
        if (from < past) {
            const PixelBox run{from + _box.left, y, past + _box.left, y + 1};
            // A fully covered row between two that show counts as uneven too, since the box around
            // them takes it in.
            uneven = uneven || (!left.isEmpty() && (run.left != left.left || run.right != left.right || left.top != y));
            left = left.united(run);
        }
    }
    step.part = left;
    if (!uneven) {
        // Every row left runs across the same columns, or none is left: the part alone says so.
        _columns.resize(start);
        return;
    }
    // The limits start at the part's first row left.
    const auto skipped = static_cast<std::size_t>(2 * (left.bottom - part.bottom));
    // There are two entries a row: for a part from row 10 whose first row left is 13, the first 6
    // are passed over.
    _columnsStart[index] = start + skipped;
    _limits[index] = {left.bottom, left.top, nullptr};
}

void CoveredRows::cover(const PixelBox& part) {
    const PixelBox inside = part.intersected(_box);
    if (inside.isEmpty()) {
        return;
    }
    _coveredBox = _coveredBox.united(inside);
    const int from = inside.left - _box.left;
    const int last = inside.right - 1 - _box.left;
    const int firstWord = from / WORD_BITS;
    const int lastWord = last / WORD_BITS;
    // Columns 60 to 70 take bits 60 to 63 of word 0 and bits 0 to 6 of word 1. Where both ends
    // fall in one word the masks are combined, so that the columns on either side stay clear.
    const std::uint64_t firstBits = ALL_BITS << (from % WORD_BITS);
    const std::uint64_t lastBits = ALL_BITS >> (WORD_BITS - 1 - last % WORD_BITS);
    for (int y = inside.bottom; y < inside.top; ++y) {
        std::uint64_t* row = _covered.data() + static_cast<std::size_t>(y - _box.bottom) * _wordsPerRow;
        if (firstWord == lastWord) {
            row[firstWord] |= firstBits & lastBits;
            continue;
        }
        row[firstWord] |= firstBits;
        for (int word = firstWord + 1; word < lastWord; ++word) {
            row[word] = ALL_BITS;
        }
        row[lastWord] |= lastBits;
    }
}

} // namespace duzeva::host
