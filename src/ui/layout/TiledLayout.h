#pragma once

#include "ui/layout/UILayout.h"

#include <algorithm>
#include <limits>

namespace duzeva::ui {

/// A grid, filled row by row. Each column is as wide as its widest child and each row as high as its highest.
class TiledLayout final : public UILayout {
public:
    /// As a column or row gap, stands for the layout's `gap`.
    static constexpr double UNSET_GAP = -std::numeric_limits<double>::infinity();

    explicit TiledLayout(UIFramework* framework) : UILayout(framework) {}

    static void describe(ClassBuilder<TiledLayout>& c);

    /// Set one of the two; the other is derived from it and from the children at the last measure.
    int columns() const { return countOr(_columns, _rows); }
    int rows() const { return countOr(_rows, _columns); }
    void setColumns(int columns) { changeAndMarkDirty(_columns, columns); }
    void setRows(int rows) { changeAndMarkDirty(_rows, rows); }

    double horizontalGap() const { return _horizontalGap == UNSET_GAP ? gap() : _horizontalGap; }
    double verticalGap() const { return _verticalGap == UNSET_GAP ? gap() : _verticalGap; }
    void setHorizontalGap(double gap) { changeAndMarkDirty(_horizontalGap, gap); }
    void setVerticalGap(double gap) { changeAndMarkDirty(_verticalGap, gap); }

    /// How the children are aligned within each column and row, by index: 0 left or top, 1 right or bottom.
    const std::vector<double>& columnWeights() const { return _columnWeights; }
    const std::vector<double>& rowWeights() const { return _rowWeights; }
    void setColumnWeights(const std::vector<double>& weights) { changeAndMarkDirty(_columnWeights, weights); }
    void setRowWeights(const std::vector<double>& weights) { changeAndMarkDirty(_rowWeights, weights); }
    double getColumnWeight(std::size_t column) const;
    double getRowWeight(std::size_t row) const;

    /// For the columns and rows past the end of the weights.
    double defaultColumnWeight = 0.5;
    double defaultRowWeight = 0.5;

    /// Whether the first child stands alone in the first column, placed across the rows by the first row's weight,
    /// while the others fill the other columns row by row: a destination's experience beside the goods that it
    /// earns. Only where the others then take no more rows than the grid has; else the grid fills as ever.
    bool firstApart() const { return _firstApart; }
    void setFirstApart(bool apart) { changeAndMarkDirty(_firstApart, apart); }

private:
    /// The columns, or the rows, of a grid.
    struct Tracks {
        /// `count` tracks of no size.
        void reset(std::size_t count);
        void fit(std::size_t track, double childSize) { sizes[track] = std::max(sizes[track], childSize); }
        void space(double gap);
        double total() const { return offsets.back() + sizes.back(); }
        double positionIn(std::size_t track, double childSize, double weight) const {
            return offsets[track] + (sizes[track] - childSize) * weight;
        }

        std::vector<double> sizes;
        std::vector<double> offsets;
    };

    void arrange() override;
    int countOr(int stated, int statedAcross) const;

    int _columns = 0;
    int _rows = 0;
    int _childrenCount = 0;
    bool _firstApart = false;
    double _horizontalGap = UNSET_GAP;
    double _verticalGap = UNSET_GAP;
    std::vector<double> _columnWeights;
    std::vector<double> _rowWeights;
    // Kept from pass to pass, as a layout measures itself in every frame that it watches.
    Tracks _gridColumns;
    Tracks _gridRows;
};

} // namespace duzeva::ui
