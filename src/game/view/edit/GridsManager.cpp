/*
 * Records which cells of a plane are full and colours renderer rows from that record. Placed items
 * fill or free their cells; the two compute methods read them, one for the whole plane and one for
 * the cells under the moving item, and refresh the renderer they are given.
 */
#include "game/view/edit/GridsManager.h"

#include "core/log/Logger.h"
#include "game/model/station/BuildableVO.h"
#include "game/view/edit/GridRenderer.h"

namespace duzeva::game {

GridsManager::GridsManager() : _logger(core::Logger::getLogger(classOf<GridsManager>())) {}

void GridsManager::allocateGrids(const BuildableVO* buildable) {
    setGrids(buildable, FULL);
}

void GridsManager::deallocateGrids(const BuildableVO* buildable) {
    setGrids(buildable, EMPTY);
}

void GridsManager::setGrids(const BuildableVO* buildable, int gridState) {
    const int width = buildable->definition()->contentWidth();
    if (width < 1) {
        return;
    }
    // The offset makes room for negative positions: with an offset of 50, x = -3 and width 4 use
    // cells 47 to 50. An item partly outside is refused whole, with a warning.
    const int first = GRIDS_OFFSET + buildable->x();
    if (first < 0 || first + width > MAX_GRIDS_COUNT) {
        _logger->warn("Trying to allocate grids outside limits! <{0}, {1})",
                      {first - GRIDS_OFFSET, first + width - GRIDS_OFFSET});
        return;
    }
    for (int i = first; i < first + width; ++i) {
        _grids[static_cast<std::size_t>(i)] = gridState;
    }
}

void GridsManager::resetAllGrids() {
    _grids.fill(EMPTY);
}

// Cells outside the record count as empty, so they do not block an item.
int GridsManager::gridAt(int recordIndex) const {
    if (recordIndex < 0 || recordIndex >= MAX_GRIDS_COUNT) {
        return EMPTY;
    }
    return _grids[static_cast<std::size_t>(recordIndex)];
}

void GridsManager::computePlacementGrid(GridRenderer* renderer, int buildableGridSize) const {
    const int size = buildableGridSize;
    const int count = std::max(gridsCount, 0);
    // Centres the plane's cells in the record: 40 cells out of 100 start at 30.
    const int start = static_cast<int>((MAX_GRIDS_COUNT - count) * 0.5);
    auto& row = renderer->grids();
    row.resize(static_cast<std::size_t>(count), INVALID);
    // Free runs too short for the item are marked invalid. With size 3 and a full cell at 7, a run
    // of 2 turns cells 5 and 6 invalid. Size 0 marks nothing.
    const auto markShortRun = [&row, size](int end, int run) {
        if (run > 0 && run < size) {
            for (int j = end - run; j < end; ++j) {
                row[static_cast<std::size_t>(j)] = INVALID;
            }
        }
    };
    int run = 0;
    for (int i = 0; i < count; ++i) {
        if (gridAt(start + i) == FULL) {
            row[static_cast<std::size_t>(i)] = FULL;
            markShortRun(i, run);
            run = 0;
        } else {
            row[static_cast<std::size_t>(i)] = size != 0 ? VALID : EMPTY;
            ++run;
        }
    }
    // A run that reaches the end of the row has no full cell to close it, so it is tested here.
    markShortRun(count, run);
    renderer->refresh();
}

bool GridsManager::computeTemporaryGrid(GridRenderer* renderer, int buildableGridsCount, int newGridIndex) const {
    auto& row = renderer->grids();
    row.resize(static_cast<std::size_t>(std::max(buildableGridsCount, 0)), ITEM_INVALID);
    bool fits = true;
    for (int i = 0; i < buildableGridsCount; ++i) {
        // The index is an item position, hence the offset. The loop goes on after a hit so that
        // every cell gets its colour.
        if (gridAt(newGridIndex + i + GRIDS_OFFSET) == FULL) {
            row[static_cast<std::size_t>(i)] = ITEM_INVALID;
            fits = false;
        } else {
            row[static_cast<std::size_t>(i)] = ITEM_VALID;
        }
    }
    renderer->refresh();
    return fits;
}

} // namespace duzeva::game
