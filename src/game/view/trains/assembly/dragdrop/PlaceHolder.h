#pragma once

#include "game/view/trains/assembly/dragdrop/DragDropDTO.h"
#include "zentile2d/geom/GPoint.h"

#include <optional>
#include <vector>

namespace duzeva::ui {
class Button;
} // namespace duzeva::ui

namespace duzeva::game {

class Train2DModelRenderer;
class ZentileTrain;

/// The marker that shows where a dragged wagon would go in the train, and the wagon index that it stands for. The
/// borders of a train are its left end and the right end of each wagon; one within half the marker's width of the
/// cursor, both strict, is the drop place, and of two such the one further left wins.
class PlaceHolder final : public Object {
public:
    explicit PlaceHolder(Ref<ui::Button> btnWagonDrop);

    /// From the left end, by the drawn widths of the wagons, the last wagon first: n + 1 borders for n wagons.
    static std::vector<DragDropBorderDTO> getWagonBorders(const std::vector<double>& wagonWidths);
    static std::vector<DragDropBorderDTO> getWagonBorders(const ZentileTrain& train);
    /// The border whose zone holds `mouseX`, for a train whose left end is at `trainX`.
    static std::optional<DragDropBorderDTO>
    borderAt(double mouseX, double trainX, const std::vector<DragDropBorderDTO>& borders, double wagonDropAreaWidth);
    static std::optional<DragDropBorderDTO> getWagonBorderAtMousePosition(double mouseX, Train2DModelRenderer* train,
                                                                          double wagonDropAreaWidth);

    /// -1 for none.
    int dropIndex() const { return _dropIndex; }
    /// A new drag has no place yet.
    void resetDropIndex() { _dropIndex = -1; }
    /// Follows the cursor along the train; a train without locomotive takes no wagon.
    void move(double mouseX, Train2DModelRenderer* train);
    void showPlaceHolder(zentile::GPoint position);
    void hidePlaceHolder();
    /// In UI coordinates: above the train on a tablet, across it on a phone.
    zentile::GPoint getPlaceholderPosition(int x, Train2DModelRenderer* train) const;
    /// -1 when no border is under the cursor.
    int getWagonPositionAt(double mouseX, Train2DModelRenderer* train) const;
    int calculateDropIndex(double mouseX, Train2DModelRenderer* train) const;

private:
    Ref<ui::Button> _btnWagonDrop;
    int _dropIndex = 0;
};

} // namespace duzeva::game
