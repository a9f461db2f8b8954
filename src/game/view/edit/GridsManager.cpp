#include "game/view/edit/GridsManager.h"

#include "core/log/Logger.h"
#include "game/model/station/BuildableVO.h"
#include "game/view/edit/GridRenderer.h"
#include "runtime/Text.h"

#include <cctype>
#include <cstdlib>

namespace duzeva::game {

namespace {

constexpr std::array<int, GridColors::STATES * 2> DEFAULT_COLORS = {
    0xCCCCCC, 0x000000, -1, -1, 0x6B832F, 0x404F1C, 0xCCCCCC, 0x000000, 0x7BFA2D, 0x4A961B, 0xFF5555, 0x993333,
};

constexpr const char* STATE_NAMES[GridColors::STATES] = {"empty",   "full",       "valid",
                                                         "invalid", "item_valid", "item_invalid"};

/// A decimal or 0x number with an optional sign after leading blanks, and anything but blanks after its digits. 0
/// for anything else: such a colour is drawn black.
int parseColor(const std::string& piece) {
    std::size_t at = 0;
    while (at < piece.size() && std::isspace(static_cast<unsigned char>(piece[at]))) {
        ++at;
    }
    const char* start = piece.c_str() + at;
    char* end = nullptr;
    const long value = std::strtol(start, &end, 0);
    if (end == start) {
        return 0;
    }
    if (*end != '\0' && std::isspace(static_cast<unsigned char>(*end))) {
        return 0;
    }
    return static_cast<int>(value);
}

} // namespace

std::array<int, GridColors::STATES * 2> GridColors::colors = DEFAULT_COLORS;

void GridColors::init(const std::string& data) {
    if (data.empty()) {
        return;
    }
    const auto pieces = text::split(data, ",");
    if (pieces.size() % 3 != 0) {
        return;
    }
    for (std::size_t i = 0; i < pieces.size(); i += 3) {
        for (int state = 0; state < STATES; ++state) {
            if (pieces[i] == STATE_NAMES[state]) {
                colors[static_cast<std::size_t>(state * 2)] = parseColor(pieces[i + 1]);
                colors[static_cast<std::size_t>(state * 2 + 1)] = parseColor(pieces[i + 2]);
            }
        }
    }
}

bool GridColors::isInvalid(int index) {
    return colors.at(static_cast<std::size_t>(index)) == -1;
}

unsigned GridColors::getARGBColor(int index) {
    return static_cast<unsigned>(colors.at(static_cast<std::size_t>(index))) | 0xFF000000U;
}

void GridColors::reset() {
    colors = DEFAULT_COLORS;
}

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

int GridsManager::gridAt(int recordIndex) const {
    if (recordIndex < 0 || recordIndex >= MAX_GRIDS_COUNT) {
        return EMPTY;
    }
    return _grids[static_cast<std::size_t>(recordIndex)];
}

void GridsManager::computePlacementGrid(GridRenderer* renderer, int buildableGridSize) const {
    const int size = buildableGridSize;
    const int count = std::max(gridsCount, 0);
    const int start = static_cast<int>((MAX_GRIDS_COUNT - count) * 0.5);
    auto& row = renderer->grids();
    row.resize(static_cast<std::size_t>(count), INVALID);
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
    markShortRun(count, run);
    renderer->refresh();
}

bool GridsManager::computeTemporaryGrid(GridRenderer* renderer, int buildableGridsCount, int newGridIndex) const {
    auto& row = renderer->grids();
    row.resize(static_cast<std::size_t>(std::max(buildableGridsCount, 0)), ITEM_INVALID);
    bool fits = true;
    for (int i = 0; i < buildableGridsCount; ++i) {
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
