/*
 * Drives a storage drag through one static manager and a per-frame callback. `drag` stores the
 * part and subscribes `move`; `move` does nothing until the cursor has left the band, then steers
 * the picture, the marker and the scrolling. `drop` hands the part to the controller, `cancel`
 * does not, and both finish in `dropCancelCommon`, which undoes what `drag` and `moveInit`
 * switched on. With no manager bound, `drag`, `drop` and `cancel` do nothing.
 */
#include "game/view/trains/assembly/dragdrop/DragDropCreateManager.h"

#include "game/view/trains/assembly/dragdrop/DragDropCursor.h"
#include "game/view/trains/assembly/dragdrop/DragDropDTO.h"
#include "game/view/trains/assembly/dragdrop/DragDropImage.h"
#include "game/view/trains/assembly/dragdrop/ICYDragDropControllerDelegate.h"
#include "game/view/trains/assembly/dragdrop/PlaceHolder.h"
#include "ui/control/button/Button.h"
#include "ui/list/ListControl.h"
#include "zentile2d/Zentile2D.h"

namespace duzeva::game {

Ref<DragDropCreateManager>& DragDropCreateManager::current() {
    static Ref<DragDropCreateManager> manager;
    return manager;
}

void DragDropCreateManager::create(ICYDragDropControllerDelegate* dragDropController, Ref<ui::Button> dropArea,
                                   Ref<DragDropImage> dragDropImage, Ref<PlaceHolder> placeHolder,
                                   Ref<ui::ListControl> listStorageItems) {
    // Ends a drag still armed on the earlier manager, so that its frame callback is unsubscribed
    // before the manager is replaced.
    clear(nullptr);
    const auto manager = make<DragDropCreateManager>();
    manager->_dragDropController = dragDropController;
    manager->_dropArea = std::move(dropArea);
    manager->_dragDropImage = std::move(dragDropImage);
    manager->_placeHolder = std::move(placeHolder);
    manager->_listStorageItems = std::move(listStorageItems);
    manager->_dragDropMove = make<DragDropMove>();
    manager->_trainScroller = make<TrainScroller>(dragDropController);
    current() = manager;
}

void DragDropCreateManager::clear(const ICYDragDropControllerDelegate* owner) {
    const auto manager = current();
    // An owner other than the bound controller changes nothing, so a late call for an earlier
    // screen cannot unbind the one that has since replaced it.
    if (manager && (!owner || manager->_dragDropController.lock().get() == owner)) {
        if (manager->_armed) {
            manager->dropCancelCommon();
        }
        current() = nullptr;
    }
}

bool DragDropCreateManager::isArmed() {
    const auto& manager = current();
    return manager && manager->_armed;
}

void DragDropCreateManager::drag(Ref<DragDropDTO> dragDropDTO) {
    const auto manager = current();
    if (!manager) {
        return;
    }
    manager->_dragDropDTO = std::move(dragDropDTO);
    manager->_dragDropMove->drag();
    manager->_placeHolder->hidePlaceHolder();
    // A release before the marker has moved goes to the part's own place, not to an earlier drag's.
    manager->_placeHolder->resetDropIndex();
    manager->_dropArea->setVisible(true);
    if (const auto controller = manager->_dragDropController.lock()) {
        controller->resizeDropArea();
    }
    // Set at the press, before any movement, because the callback below is subscribed from here on
    // and `clear` unsubscribes it only when this flag is set.
    manager->_armed = true;
    zentile::Zentile2D::getInstance()->onUpdate.add(bound(manager, &DragDropCreateManager::move));
}

void DragDropCreateManager::move(double /*frameTime*/) {
    if (!_dragDropMove->init([this] { return moveInit(); })) {
        return;
    }
    _dragDropImage->move();
    if (const auto controller = _dragDropController.lock()) {
        _placeHolder->move(DragDropCursor::mouseX(), controller->train());
    }
    _trainScroller->move();
}

bool DragDropCreateManager::moveInit() {
    // Left until the finger is out of the band, so the press alone does not stop the list's own
    // dragging; `dropCancelCommon` enables it again.
    _listStorageItems->setDragEnabled(false);
    _dragDropImage->setup(_dragDropDTO ? _dragDropDTO->dragDropImage().get() : nullptr);
    return true;
}

void DragDropCreateManager::drop() {
    const auto manager = current();
    if (!manager || !manager->_dragDropDTO) {
        return;
    }
    const Ref<DragDropDTO> dto = manager->_dragDropDTO;
    // With the marker at 2 the part gets index 2; at -1 the DTO keeps its own index, 0 by default.
    if (manager->_placeHolder->dropIndex() != -1) {
        dto->setIndex(manager->_placeHolder->dropIndex());
    }
    if (const auto controller = manager->_dragDropController.lock()) {
        controller->addTrainPartDTO(dto);
    }
    manager->dropCancelCommon();
}

void DragDropCreateManager::cancel() {
    if (const auto manager = current()) {
        manager->dropCancelCommon();
    }
}

void DragDropCreateManager::dropCancelCommon() {
    // Without a DTO a second `drop` returns early. `cancel` also comes here when no drag is armed.
    _dragDropDTO = nullptr;
    _armed = false;
    zentile::Zentile2D::getInstance()->onUpdate.remove(bound(this, &DragDropCreateManager::move));
    _dropArea->setVisible(false);
    _listStorageItems->setDragEnabled(true);
    _dragDropImage->reset();
    _dragDropMove->setInitialized(false);
    _placeHolder->hidePlaceHolder();
}

} // namespace duzeva::game
