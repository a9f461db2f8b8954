#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

class DragDropDTO;
class DropTargetScrollContainer;
class ITrain;
class Train2DModelRenderer;
class TrainPartDefinition;

/// What the yard's drag managers and drag services ask of the drag-and-drop controller, which owns the train on the
/// strip. None of them changes the train or the storage but through it.
class ICYDragDropControllerDelegate : public virtual Object {
public:
    /// The strip's train; the same for the screen's whole life.
    virtual Train2DModelRenderer* train() const = 0;
    /// Stretch the catcher of a drag from the storage list over the whole view.
    virtual void resizeDropArea() = 0;
    /// The same for a drag out of the train.
    virtual void resizeShuffleArea() = 0;
    /// The cursor is in the band at the strip's left or right edge, in which a drag scrolls the strip.
    virtual bool overLeftMoveArea() const = 0;
    virtual bool overRightMoveArea() const = 0;
    /// Scrolls the strip by that much, within its range.
    virtual void moveScroll(int moveSpeed) = 0;
    /// The part went back to storage.
    virtual void sendRemoveTrainPart(TrainPartDefinition* trainPart) = 0;
    /// Takes the wagon off the drawing, with no report.
    virtual void removeTrainPartGraphics(int wagonIndex) = 0;
    /// Switches the strip's own drag scrolling on or off.
    virtual void previewDrag(bool value) = 0;
    virtual void showCancelArea(bool visibility, bool selected) = 0;
    /// The cursor is inside that container.
    virtual bool overDropTargetScroll(DropTargetScrollContainer* dropTargetScroll) const = 0;
    /// Takes the part from storage onto the train at that wagon index, when the rules allow it or are overridden.
    virtual bool publicAddTrainPartAtIndex(TrainPartDefinition* trainPartDefinition, int index,
                                           bool overrideCheck = false) = 0;
    /// The same at the part's own place: an ordinary wagon next to the locomotive, a tail wagon last.
    virtual bool publicAddTrainPart(TrainPartDefinition* trainPartDefinition, bool overrideCheck = false) = 0;
    /// A part dragged from the storage list was released over the strip.
    virtual void addTrainPartDTO(DragDropDTO* dragDropDTO) = 0;
    /// Every part of that train went back to storage.
    virtual void disassembleTrainInternal(const ITrain* train) = 0;
};

} // namespace duzeva::game
