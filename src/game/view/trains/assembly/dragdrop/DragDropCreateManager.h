#pragma once

#include "runtime/Object.h"

namespace duzeva::ui {
class Button;
class ListControl;
} // namespace duzeva::ui

namespace duzeva::game {

class DragDropDTO;
class DragDropImage;
class DragDropMove;
class ICYDragDropControllerDelegate;
class PlaceHolder;
class TrainScroller;

/// Runs a drag from the storage list onto the train: armed at the press on a tile, it shows the tile's picture under
/// the finger once the finger has moved up or down, and the marker where a wagon would go. Class-level, so that the
/// tiles and the controller reach it without holding it; `create` binds it to a screen's controls.
class DragDropCreateManager final : public Object {
public:
    static void create(ICYDragDropControllerDelegate* dragDropController, Ref<ui::Button> dropArea,
                       Ref<DragDropImage> dragDropImage, Ref<PlaceHolder> placeHolder,
                       Ref<ui::ListControl> listStorageItems);
    /// Lets go of the screen's controls, ending a drag under way.
    /// Only while bound to that controller, unless none is given.
    static void clear(const ICYDragDropControllerDelegate* owner = nullptr);

    /// A press on a tile.
    static void drag(Ref<DragDropDTO> dragDropDTO);
    /// A release over the strip: the part goes to the marked place, or to its own.
    static void drop();
    /// A release anywhere else.
    static void cancel();
    /// Between a press and its release.
    static bool isArmed();

private:
    static Ref<DragDropCreateManager>& current();
    void move(double frameTime);
    bool moveInit();
    void dropCancelCommon();

    Weak<ICYDragDropControllerDelegate> _dragDropController;
    Ref<ui::Button> _dropArea;
    Ref<DragDropImage> _dragDropImage;
    Ref<PlaceHolder> _placeHolder;
    Ref<ui::ListControl> _listStorageItems;
    Ref<DragDropMove> _dragDropMove;
    Ref<TrainScroller> _trainScroller;
    Ref<DragDropDTO> _dragDropDTO;
    bool _armed = false;
};

} // namespace duzeva::game
