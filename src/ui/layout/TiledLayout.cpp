#include "ui/layout/TiledLayout.h"

#include "runtime/Number.h"
#include "ui/base/UIControl.h"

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
        .property("defaultRowWeight", &TiledLayout::defaultRowWeight);
}

void TiledLayout::Tracks::reset(std::size_t count) {
    sizes.assign(count, 0);
    offsets.assign(count, 0);
}

void TiledLayout::Tracks::space(double gap) {
    for (std::size_t i = 1; i < sizes.size(); ++i) {
        offsets[i] = offsets[i - 1] + sizes[i - 1] + gap;
    }
}

int TiledLayout::countOr(int stated, int statedAcross) const {
    if (stated > 0 && _childrenCount > 0) {
        return stated;
    }
    return statedAcross < 1 ? 0 : ceilToInt(static_cast<double>(_childrenCount) / statedAcross);
}

double TiledLayout::getColumnWeight(std::size_t column) const {
    return column < _columnWeights.size() ? _columnWeights[column] : defaultColumnWeight;
}

double TiledLayout::getRowWeight(std::size_t row) const {
    return row < _rowWeights.size() ? _rowWeights[row] : defaultRowWeight;
}

void TiledLayout::arrange() {
    const Children children = includedChildren();
    _childrenCount = static_cast<int>(children.size());
    const std::size_t columnCount = columns();
    const std::size_t rowCount = rows();
    if (columnCount == 0 || rowCount == 0) {
        setTargetWidth(0);
        setTargetHeight(0);
        return;
    }

    const std::size_t filledCells = std::min(children.size(), columnCount * rowCount);
    _gridColumns.reset(columnCount);
    _gridRows.reset(rowCount);
    for (std::size_t cell = 0; cell < filledCells; ++cell) {
        _gridColumns.fit(cell % columnCount, children[cell]->width());
        _gridRows.fit(cell / columnCount, children[cell]->height());
    }
    _gridColumns.space(horizontalGap());
    _gridRows.space(verticalGap());
    setTargetWidth(padded(HORIZONTAL, _gridColumns.total()));
    setTargetHeight(padded(VERTICAL, _gridRows.total()));

    const double left = (group()->width() - _gridColumns.total()) * horizontalWeight();
    const double top = (group()->height() - _gridRows.total()) * verticalWeight();
    for (std::size_t cell = 0; cell < filledCells; ++cell) {
        UIControl& child = *children[cell];
        if (!child.includeInLayout() || child.layoutData()) {
            continue;
        }
        const std::size_t column = cell % columnCount;
        const std::size_t row = cell / columnCount;
        child.setLayoutX(left + _gridColumns.positionIn(column, child.width(), getColumnWeight(column)));
        child.setLayoutY(top + _gridRows.positionIn(row, child.height(), getRowWeight(row)));
    }
}

} // namespace duzeva::ui
