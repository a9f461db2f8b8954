#pragma once

#include "host/damage/ScreenDamage.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace duzeva::host {

struct Canvas;

/// Moves parts of a kept picture in place by whole pixels, as a pan takes them from the last frame: each part's
/// pixels from where they lay less its offset. It keeps only the room in which it sorts the parts by rows, for the
/// next frame's.
class PictureMove {
public:
    /// Moves each part of `moves`, taking every pixel from the picture as it was before any of them moved. The parts
    /// share one offset, do not overlap, take only from within the picture, and come from the left in each row that
    /// they reach, as the damage tracking gives them: a row's parts are taken against the offset in that order.
    /// `drawnAfter` are boxes whose every pixel is drawn again once the parts have moved: a narrow gap between two
    /// parts of the same rows that lies wholly in one of them may be moved with its neighbours, as one copy a row.
    void apply(const Canvas& canvas, std::span<const ScreenDamage::Move> moves,
               std::span<const PixelBox> drawnAfter = {});

private:
    /// Joins the parts of `moves` that lie side by side in the same rows, across a gap that `drawnAfter` holds.
    void joinAcrossGaps(const Canvas& canvas, std::span<const ScreenDamage::Move> moves,
                        std::span<const PixelBox> drawnAfter);

    /// The parts as moved, some joined.
    std::vector<ScreenDamage::Move> _joined;
    /// The boxes drawn after that reach each band of rows of the picture, from the bottom.
    std::vector<std::size_t> _boxStarts;
    std::vector<PixelBox> _bandBoxes;
    /// Where each band of rows' parts start in `_bandMoves`.
    std::vector<std::size_t> _bandStarts;
    std::vector<std::uint32_t> _bandMoves;
    /// Where the next box or part goes in as the boxes, then the parts, are sorted by bands.
    std::vector<std::size_t> _bandFilled;
};

} // namespace duzeva::host
