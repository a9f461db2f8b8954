#pragma once

#include "host/damage/KeptFrame.h"
#include "host/processor/Rasteriser.h"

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
    void cut(std::span<const ScreenDamage::Operation> operations, std::span<const ScreenDamage::Cover> covers,
             const PixelBox& box, std::vector<KeptFrame::RedrawStep>& steps);

    /// What the step at `step` of the last `cut` may change of each row of its part; null where it changes all.
    const RowLimits* limitsOf(std::size_t step) const {
        return step < _limits.size() && _limits[step].columns ? &_limits[step] : nullptr;
    }

private:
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
