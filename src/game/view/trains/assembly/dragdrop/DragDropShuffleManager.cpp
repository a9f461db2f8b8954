/*
 * Carries a wagon out of the train, or leaves the drag to `DragDropTrain` when that accepts it.
 * The wagon is really removed, and the controller told, as soon as the drag starts, so each ending
 * has to settle where it goes: `drop` adds it at the marker, `cancel` puts it back at its old
 * index, and `removeWagon` leaves it out. All three first call `leave`, which stops the frame
 * callback and resets the controls, then settle `DragDropTrain` and forget the part.
 */
#include "game/view/trains/assembly/dragdrop/DragDropShuffleManager.h"

#include "game/definitions/TrainPartDefinition.h"
#include "game/view/station/train/TrainPart.h"
#include "game/view/station/train/ZentileTrain.h"
#include "game/view/train/Train2DModelRenderer.h"
#include "game/view/trains/assembly/dragdrop/DragDropCursor.h"
#include "game/view/trains/assembly/dragdrop/DragDropImage.h"
#include "game/view/trains/assembly/dragdrop/DragDropTrain.h"
#include "game/view/trains/assembly/dragdrop/ICYDragDropControllerDelegate.h"
#include "game/view/trains/assembly/dragdrop/PlaceHolder.h"
#include "game/view/widgets/DropTargetScrollContainer.h"
#include "ui/control/button/Button.h"
#include "zentile2d/Zentile2D.h"

namespace duzeva::game {

Ref<DragDropShuffleManager>& DragDropShuffleManager::current() {
    static Ref<DragDropShuffleManager> manager;
    return manager;
}

void DragDropShuffleManager::create(ICYDragDropControllerDelegate* dragDropController, Ref<ui::Button> dropArea,
                                    Ref<DragDropImage> dragDropImage, Ref<PlaceHolder> placeHolder,
                                    Ref<DropTargetScrollContainer> dtscCancelArea, Ref<DragDropTrain> dragDropTrain) {
    clear(nullptr);
    const auto manager = make<DragDropShuffleManager>();
    manager->_dragDropController = dragDropController;
    manager->_dropArea = std::move(dropArea);
    manager->_dragDropImage = std::move(dragDropImage);
    manager->_placeHolder = std::move(placeHolder);
    manager->_dtscCancelArea = std::move(dtscCancelArea);
    manager->_dragDropTrain = std::move(dragDropTrain);
    manager->_trainScroller = make<TrainScroller>(dragDropController);
    manager->_dragDropMove = make<DragDropMove>();
    current() = manager;
}

void DragDropShuffleManager::clear(const ICYDragDropControllerDelegate* owner) {
    const auto manager = current();
    if (!manager || (owner && manager->_dragDropController.lock().get() != owner)) {
        return;
    }
    // Must run while the manager is still current, because `cancel` finds it through `current()`;
    // this is what returns a carried wagon to the train.
    if (manager->_armed) {
        cancel();
    }
    manager->_dragDropTrain->clear();
    current() = nullptr;
}

bool DragDropShuffleManager::isArmed() {
    const auto& manager = current();
    return manager && manager->_armed;
}

void DragDropShuffleManager::drag() {
    const auto manager = current();
    if (!manager) {
        return;
    }
    manager->_dragDropMove->drag();
    manager->_placeHolder->hidePlaceHolder();
    manager->_placeHolder->resetDropIndex();
    manager->_dropArea->setVisible(true);
    if (const auto controller = manager->_dragDropController.lock()) {
        controller->resizeShuffleArea();
    }
    // Armed, but nothing is taken from the train yet: a release before `moveInit` succeeds finds
    // no part to add back.
    manager->_armed = true;
    zentile::Zentile2D::getInstance()->onUpdate.add(bound(manager, &DragDropShuffleManager::move));
}

void DragDropShuffleManager::move(double /*frameTime*/) {
    if (!_dragDropMove->initialized() && !_dragDropMove->init([this] { return moveInit(); })) {
        return;
    }
    const auto controller = _dragDropController.lock();
    if (!controller) {
        return;
    }
    controller->previewDrag(false);
    _dragDropImage->move();
    controller->showCancelArea(true, controller->overDropTargetScroll(_dtscCancelArea));
    _dragDropTrain->move();
    // The marker shows where a single wagon would go, so it stays out of a drag that
    // `DragDropTrain` has taken.
    if (!_dragDropTrain->initialized()) {
        _placeHolder->move(DragDropCursor::mouseX(), controller->train());
    }
    _trainScroller->move();
}

bool DragDropShuffleManager::moveInit() {
    const auto controller = _dragDropController.lock();
    Train2DModelRenderer* preview = controller ? controller->train() : nullptr;
    if (!preview || !preview->train()) {
        return false;
    }
    // The hit test wants coordinates local to the train: with the cursor at 700 and this origin at
    // 450, x is 250.
    const zentile::GPoint origin = preview->localToGlobal({});
    const int index =
        preview->train()->getTrainIndex(DragDropCursor::mouseX() - origin.x, DragDropCursor::mouseY() - origin.y);
    // Kept before the wagon leaves the train, as `cancel` needs the old index to put it back.
    _originalIndex = index;
    // Asked before any wagon is taken. When it accepts, `_trainPartDefinition` stays null, so
    // `drop` and `cancel` add no part themselves.
    if (_dragDropTrain->init()) {
        return true;
    }
    // No wagon under the cursor. The refusal leaves the drag unstarted, so later frames outside
    // the band try again at the cursor's new place.
    if (index < 0) {
        return false;
    }
    const auto part = preview->train()->getWagonPart(index);
    if (!part || !part->definition()) {
        return false;
    }
    _trainPartDefinition = part->definition();
    // The picture takes its size from the drawn part, so this comes before that part's graphics
    // are removed.
    _dragDropImage->wagonSetup(_trainPartDefinition, part->width(), part->height());
    controller->removeTrainPartGraphics(index);
    controller->sendRemoveTrainPart(_trainPartDefinition);
    return true;
}

Ref<DragDropShuffleManager> DragDropShuffleManager::leave() {
    const auto manager = current();
    if (!manager) {
        return nullptr;
    }
    // The marker is hidden here, yet `end` reads its drop index afterwards, so hiding it must not
    // reset that index; `drag` does so with a separate call.
    manager->dropCancelCommon();
    if (const auto controller = manager->_dragDropController.lock()) {
        controller->showCancelArea(false, false);
    }
    return manager;
}

void DragDropShuffleManager::drop() {
    const auto manager = leave();
    if (!manager) {
        return;
    }
    if (manager->_trainPartDefinition) {
        manager->end();
    }
    manager->_dragDropTrain->reset();
    manager->_dragDropTrain->cancel();
    manager->_trainPartDefinition = nullptr;
}

// An index of -1 means the marker gave no place, and the controller chooses one; any other value
// is passed on as it is.
void DragDropShuffleManager::end() {
    const auto controller = _dragDropController.lock();
    if (!controller) {
        return;
    }
    // The index counts the wagons without the carried one, as the marker saw the train.
    if (_placeHolder->dropIndex() == -1) {
        controller->publicAddTrainPart(_trainPartDefinition);
    } else {
        controller->publicAddTrainPartAtIndex(_trainPartDefinition, _placeHolder->dropIndex());
    }
}

void DragDropShuffleManager::cancel() {
    const auto manager = leave();
    if (!manager) {
        return;
    }
    const auto controller = manager->_dragDropController.lock();
    if (manager->_trainPartDefinition && controller) {
        // The wagon came from this very index, so it goes back with `overrideCheck` set, which
        // `end` does not do.
        controller->publicAddTrainPartAtIndex(manager->_trainPartDefinition, manager->_originalIndex, true);
    }
    manager->_dragDropTrain->reset();
    manager->_dragDropTrain->cancel();
    manager->_trainPartDefinition = nullptr;
}

// Adds nothing back: `moveInit` has already taken the wagon out and reported it. `DragDropTrain`
// gets `drop` here, where the other endings give it `cancel`.
void DragDropShuffleManager::removeWagon() {
    const auto manager = leave();
    if (!manager) {
        return;
    }
    manager->_dragDropTrain->reset();
    manager->_dragDropTrain->drop();
    manager->_trainPartDefinition = nullptr;
}

// Leaves `_trainPartDefinition` alone, because `drop` and `cancel` still need it after this has
// run; they clear it themselves.
void DragDropShuffleManager::dropCancelCommon() {
    _armed = false;
    zentile::Zentile2D::getInstance()->onUpdate.remove(bound(this, &DragDropShuffleManager::move));
    if (const auto controller = _dragDropController.lock()) {
        controller->previewDrag(true);
    }
    _dropArea->setVisible(false);
    _dragDropImage->reset();
    _placeHolder->hidePlaceHolder();
    // Makes the next press wait for the band again; otherwise its first frame would skip
    // `moveInit` and carry nothing.
    _dragDropMove->setInitialized(false);
}

} // namespace duzeva::game
