#pragma once

#include "host/damage/KeptFrame.h"
#include "host/processor/Rasteriser.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

namespace duzeva::host {

/// Cuts the clears and draws made again in a box to the rows, and the ends of rows, that the opaque draws after them
/// in the box leave showing, however many of those draws it takes to cover them: a wheel, the boiler above it and the
/// smoke box before it together hide the rails and the ground behind a locomotive, where no one of them hides all of
/// a row. Walks the box's steps from the last, keeping for each row of the box which of its pixels the opaque parts
/// of the steps walked so far paint.
class CoveredRows {
public:
    /// Cuts each of `steps`, made in that order in `box`, by what the `covers` of the steps after it paint opaque
    /// (`ScreenDamage::coversWithin`, of the box): its part becomes the box around the pixels left, and the step is
    /// given `limitsOf` for the rows whose ends it cut. A step left with nothing is left with an empty part.
    /// `under`, inside the box, is what lies there before the first step, as a copy put back first: the covers of
    /// the steps are marked over it too, for `forEachShowing`.
    void cut(std::span<const ScreenDamage::Operation> operations, std::span<const ScreenDamage::Cover> covers,
             const PixelBox& box, std::vector<KeptFrame::RedrawStep>& steps, const PixelBox& under = {});

    /// Calls `put(left, right, y)` for the runs of each row of `part` that the opaque parts of every step of the
    /// last `cut` leave showing, with `under` of that cut holding `part`. Runs apart by less than a line of pixels
    /// are given as one, as what lies between them is painted over all the same.
    template <typename Put>
    void forEachShowing(const PixelBox& part, Put&& put) const {
        const PixelBox reach = part.intersected(_coveredBox);
        if (part.intersected(_box) != part || reach.isEmpty()) {
            for (int y = part.bottom; y < part.top; ++y) {
                put(part.left, part.right, y);
            }
            return;
        }
        // Only the columns and rows around what is covered are looked at.
        const int past = part.right - _box.left;
        const int scanFrom = reach.left - _box.left;
        const int scanPast = reach.right - _box.left;
        for (int y = part.bottom; y < part.top; ++y) {
            if (y < reach.bottom || y >= reach.top) {
                put(part.left, part.right, y);
                continue;
            }
            const std::uint64_t* row = _covered.data() + static_cast<std::size_t>(y - _box.bottom) * _wordsPerRow;
            int from = part.left - _box.left;
            for (int x = scanFrom;;) {
                const int start = firstSetIn(row, x, scanPast);
                if (start >= scanPast) {
                    put(from + _box.left, part.right, y);
                    break;
                }
                const int end = firstClearIn(row, start, scanPast);
                // A short covered stretch between two runs is copied over rather than give each a copy of its own.
                if (end >= past || end - start >= MERGED_GAP) {
                    if (start > from) {
                        put(from + _box.left, start + _box.left, y);
                    }
                    if (end >= past) {
                        break;
                    }
                    from = end;
                }
                if (end >= scanPast) {
                    put(from + _box.left, part.right, y);
                    break;
                }
                x = end;
            }
        }
    }

    /// What the step at `step` of the last `cut` may change of each row of its part; null where it changes all.
    const RowLimits* limitsOf(std::size_t step) const {
        return step < _limits.size() && _limits[step].columns ? &_limits[step] : nullptr;
    }

private:
    /// Covered stretches of a row shorter than this are put back with the runs around them.
    static constexpr int MERGED_GAP = 16;
    static constexpr int WORD_BITS = 64;
    /// The first column from `from` on, before `past`, whose bit in `row` is set, or clear; `past` where none is.
    static int firstSetIn(const std::uint64_t* row, int from, int past) {
        if (from >= past) {
            return past;
        }
        int word = from / WORD_BITS;
        std::uint64_t set = row[word] & (~std::uint64_t{0} << (from % WORD_BITS));
        while (set == 0) {
            ++word;
            if (word * WORD_BITS >= past) {
                return past;
            }
            set = row[word];
        }
        return std::min(past, word * WORD_BITS + std::countr_zero(set));
    }
    static int firstClearIn(const std::uint64_t* row, int from, int past) {
        if (from >= past) {
            return past;
        }
        int word = from / WORD_BITS;
        std::uint64_t clear = ~row[word] & (~std::uint64_t{0} << (from % WORD_BITS));
        while (clear == 0) {
            ++word;
            if (word * WORD_BITS >= past) {
                return past;
            }
            clear = ~row[word];
        }
        return std::min(past, word * WORD_BITS + std::countr_zero(clear));
    }

    /// Cuts a step's part by the pixels covered so far, setting its limits where rows lose their ends.
    void cutStep(KeptFrame::RedrawStep& step, std::size_t index);
    /// Marks the pixels of `part`, inside the box, covered.
    void cover(const PixelBox& part);

    PixelBox _box;
    std::size_t _wordsPerRow = 0;
    /// A bit for each pixel of the box, row after row from its bottom, set where a step walked paints it opaque.
    std::vector<std::uint64_t> _covered;
    /// The box around every pixel covered so far.
    PixelBox _coveredBox;
    std::vector<RowLimits> _limits;
    /// The columns of every step's limits, one after the other; each step's `columns` point into it once all are cut.
    std::vector<std::int32_t> _columns;
    std::vector<std::size_t> _columnsStart;
    /// The parts of the steps of one draw as they were given, which what the draw paints opaque is cut to.
    std::vector<PixelBox> _parts;
    /// Around the parts of the steps before each, for which alone the covers of a step are marked.
    std::vector<PixelBox> _before;
};

} // namespace duzeva::host
