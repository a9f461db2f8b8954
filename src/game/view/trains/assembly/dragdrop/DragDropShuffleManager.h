#pragma once

#include "runtime/Object.h"

namespace duzeva::ui {
class Button;
} // namespace duzeva::ui

namespace duzeva::game {

class DragDropImage;
class DragDropMove;
class DragDropTrain;
class DropTargetScrollContainer;
class ICYDragDropControllerDelegate;
class PlaceHolder;
class TrainPartDefinition;
class TrainScroller;

/// Runs a drag out of the train on the strip. A wagon under the finger leaves the train for storage as the drag
/// starts and follows the finger: released over the strip it goes to the marked place, over the cancel area it stays
/// in storage, anywhere else it goes back where it was. The locomotive drags a copy of the whole train, which the
/// cancel area takes apart. Class-level, as the create manager.
class DragDropShuffleManager final : public Object {
public:
    static void create(ICYDragDropControllerDelegate* dragDropController, Ref<ui::Button> dropArea,
                       Ref<DragDropImage> dragDropImage, Ref<PlaceHolder> placeHolder,
                       Ref<DropTargetScrollContainer> dtscCancelArea, Ref<DragDropTrain> dragDropTrain);
    /// Lets go of the screen's controls, putting back what a drag under way carries.
    /// Only while bound to that controller, unless none is given.
    static void clear(const ICYDragDropControllerDelegate* owner = nullptr);

    /// The finger on the strip has moved far enough up or down.
    static void drag();
    static void removeWagon();
    static void drop();
    /// Puts a carried wagon back at its index, whatever the rules say, so that the train is as it was.
    static void cancel();
    static bool isArmed();

private:
    static Ref<DragDropShuffleManager>& current();
    void move(double frameTime);
    bool moveInit();
    void end();
    /// What every way of ending a drag begins with: the drag left off and the cancel area hidden. Null when there is
    /// no manager.
    static Ref<DragDropShuffleManager> leave();
    void dropCancelCommon();

    Weak<ICYDragDropControllerDelegate> _dragDropController;
    Ref<ui::Button> _dropArea;
    Ref<DragDropImage> _dragDropImage;
    Ref<PlaceHolder> _placeHolder;
    Ref<DropTargetScrollContainer> _dtscCancelArea;
    Ref<DragDropTrain> _dragDropTrain;
    Ref<TrainScroller> _trainScroller;
    Ref<DragDropMove> _dragDropMove;
    Ref<TrainPartDefinition> _trainPartDefinition;
    int _originalIndex = 0;
    bool _armed = false;
};

} // namespace duzeva::game
