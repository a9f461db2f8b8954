#pragma once

#include "runtime/Object.h"

namespace duzeva::ui {
class IHaveSkin;
} // namespace duzeva::ui

namespace duzeva::game {

class TrainPartDefinition;

/// A part dragged from the storage list: the tile's picture, which the drag image copies, and where it goes.
class DragDropDTO final : public Object {
public:
    DragDropDTO(Ref<ui::IHaveSkin> dragDropImage, Ref<TrainPartDefinition> trainPartDefinition)
        : _dragDropImage(std::move(dragDropImage)), _trainPartDefinition(std::move(trainPartDefinition)) {}

    const Ref<ui::IHaveSkin>& dragDropImage() const { return _dragDropImage; }
    /// Null for an item that is no train part.
    const Ref<TrainPartDefinition>& trainPartDefinition() const { return _trainPartDefinition; }
    /// The wagon index to insert at; 0, the part's own place, unless the marker gave one.
    int index() const { return _index; }
    void setIndex(int index) { _index = index; }

private:
    Ref<ui::IHaveSkin> _dragDropImage;
    Ref<TrainPartDefinition> _trainPartDefinition;
    int _index = 0;
};

/// One border between the parts of a train, at which a dragged wagon may be inserted.
struct DragDropBorderDTO {
    /// In UI units from the train's left end.
    int x = -1;
    /// The index that a wagon dropped here gets.
    int wagonIndex = -2;
};

} // namespace duzeva::game
