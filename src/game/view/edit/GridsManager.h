#pragma once

#include "runtime/Object.h"

#include <array>
#include <string>

namespace duzeva::core {
class ILogger;
}

namespace duzeva::game {

class BuildableVO;
class GridRenderer;

/// Which cells of one build line are taken, and from that the rows of cells that edit mode shows: where a building of
/// a given width can still go, and whether the cells under a dragged building are free.
class GridsManager final : public Object {
public:
    // Cell states. The record holds only the first two; the rest are for the rows that are drawn.
    static constexpr int EMPTY = 0;
    static constexpr int FULL = 1;
    /// A free cell in a run as wide as the building being placed, or wider.
    static constexpr int VALID = 2;
    /// A free cell in a run too narrow for it.
    static constexpr int INVALID = 3;
    /// Under the dragged building.
    static constexpr int ITEM_VALID = 4;
    static constexpr int ITEM_INVALID = 5;

    static constexpr int MAX_GRIDS_COUNT = 500;
    /// The record's index of position 0, the station's middle.
    static constexpr int GRIDS_OFFSET = 250;

    GridsManager();

    /// The station's width in cells, shown centred in the record.
    int gridsCount = 0;

    void allocateGrids(const BuildableVO* buildable);
    void deallocateGrids(const BuildableVO* buildable);
    /// Refuses, with a warning, a range that leaves the record.
    void setGrids(const BuildableVO* buildable, int gridState);
    void resetAllGrids();
    /// Cells outside the record read as free.
    int gridAt(int recordIndex) const;

    /// The row of the whole line; `buildableGridSize` is the width of the building being placed, 0 for none.
    void computePlacementGrid(GridRenderer* renderer, int buildableGridSize = 0) const;
    /// The row under a building of that width whose leftmost cell is `newGridIndex`. True when all of them are free.
    bool computeTemporaryGrid(GridRenderer* renderer, int buildableGridsCount, int newGridIndex) const;

private:
    Ref<core::ILogger> _logger;
    std::array<int, MAX_GRIDS_COUNT> _grids{};
};

} // namespace duzeva::game
