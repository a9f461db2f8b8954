/*
 * Arranges children in a grid whose columns and rows take their sizes from the children in them.
 * `arrange` settles the counts, measures every filled cell, spaces the tracks, and only then
 * places the children, since a position depends on all the tracks before it.
 */
#include "ui/layout/TiledLayout.h"

#include "runtime/Number.h"
#include "ui/base/UIControl.h"

#include <utility>

namespace duzeva::ui {

void TiledLayout::describe(ClassBuilder<TiledLayout>& c) {
    c.base<UILayout>()
        .property("columns", &TiledLayout::columns, &TiledLayout::setColumns)
        .property("rows", &TiledLayout::rows, &TiledLayout::setRows)
        .property("horizontalGap", &TiledLayout::horizontalGap, &TiledLayout::setHorizontalGap)
        .property("verticalGap", &TiledLayout::verticalGap, &TiledLayout::setVerticalGap)
        .property("columnWeights", &TiledLayout::columnWeights, &TiledLayout::setColumnWeights)
        .property("rowWeights", &TiledLayout::rowWeights, &TiledLayout::setRowWeights)
        .property("defaultColumnWeight", &TiledLayout::defaultColumnWeight)
        .property("defaultRowWeight", &TiledLayout::defaultRowWeight)
        .property("firstApart", &TiledLayout::firstApart, &TiledLayout::setFirstApart);
}

void TiledLayout::Tracks::reset(std::size_t count) {
    sizes.assign(count, 0);
    offsets.assign(count, 0);
}

// Sizes 30, 50 and 20 with a gap of 10 give the offsets 0, 40 and 100. The sizes must be final by
// now.
void TiledLayout::Tracks::space(double gap) {
    for (std::size_t i = 1; i < sizes.size(); ++i) {
        offsets[i] = offsets[i - 1] + sizes[i - 1] + gap;
    }
}

// A stated count wins while there are children. Otherwise it follows from the other one: 7
// children over 3 columns need 3 rows. With neither stated the result is 0, and `arrange` gives up
// the grid.
int TiledLayout::countOr(int stated, int statedAcross) const {
    if (stated > 0 && _childrenCount > 0) {
        return stated;
    }
    return statedAcross < 1 ? 0 : ceilToInt(static_cast<double>(_childrenCount) / statedAcross);
}

// The list may be shorter than the grid; columns past its end take the default.
double TiledLayout::getColumnWeight(std::size_t column) const {
    return column < _columnWeights.size() ? _columnWeights[column] : defaultColumnWeight;
}

double TiledLayout::getRowWeight(std::size_t row) const {
    return row < _rowWeights.size() ? _rowWeights[row] : defaultRowWeight;
}

void TiledLayout::arrange() {
    const Children children = includedChildren();
    // `countOr` works from this number, so it is set before the columns and rows are asked for.
    _childrenCount = static_cast<int>(children.size());
    const std::size_t columnCount = columns();
    const std::size_t rowCount = rows();
    if (columnCount == 0 || rowCount == 0) {
        setTargetWidth(0);
        setTargetHeight(0);
        return;
    }

    // Children beyond the last cell are neither measured nor placed: a grid of 2 by 2 leaves a
    // fifth child where it is.
    const std::size_t filledCells = std::min(children.size(), columnCount * rowCount);
    // The first child gets the first column to itself only if there is more than one row's worth
    // and the rest fit in the other columns. With 3 columns and 2 rows, 5 children qualify, as 4
    // fit in 2 by 2; 6 do not, and fill the grid normally.
    const bool apart =
        _firstApart && columnCount > 1 && filledCells > columnCount && filledCells - 1 <= (columnCount - 1) * rowCount;
    // A cell's column and row.
    const auto placeOf = [&](std::size_t cell) -> std::pair<std::size_t, std::size_t> {
        if (!apart || cell == 0) {
            return {cell % columnCount, cell / columnCount};
        }
        // With 3 columns, cells 1 and 2 go to columns 1 and 2 of row 0, and cell 3 to column 1 of
        // row 1.
        return {1 + (cell - 1) % (columnCount - 1), (cell - 1) / (columnCount - 1)};
    };
    _gridColumns.reset(columnCount);
    _gridRows.reset(rowCount);
    for (std::size_t cell = 0; cell < filledCells; ++cell) {
        const auto [column, row] = placeOf(cell);
        _gridColumns.fit(column, children[cell]->width());
        _gridRows.fit(row, children[cell]->height());
    }
    _gridColumns.space(horizontalGap());
    _gridRows.space(verticalGap());
    setTargetWidth(padded(HORIZONTAL, _gridColumns.total()));
    setTargetHeight(padded(VERTICAL, _gridRows.total()));

    // The room left over is shared out by weight: a group 300 wide around a grid of 200 at 0.5
    // starts it at 50.
    const double left = (group()->width() - _gridColumns.total()) * horizontalWeight();
    const double top = (group()->height() - _gridRows.total()) * verticalWeight();
    for (std::size_t cell = 0; cell < filledCells; ++cell) {
        UIControl& child = *children[cell];
        // Such a child was still measured, so its cell stays reserved.
        if (!child.includeInLayout() || child.layoutData()) {
            continue;
        }
        const auto [column, row] = placeOf(cell);
        child.setLayoutX(left + _gridColumns.positionIn(column, child.width(), getColumnWeight(column)));
        // A first child set apart is aligned against the whole grid, not its row: 40 high in a
        // grid of 100 at weight 0.5, it stands 30 below the top.
        child.setLayoutY(apart && cell == 0 ? top + (_gridRows.total() - child.height()) * getRowWeight(0)
                                            : top + _gridRows.positionIn(row, child.height(), getRowWeight(row)));
    }
}

} // namespace duzeva::ui
