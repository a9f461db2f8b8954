/*
 * Drags a copy of the strip's train while the original is hidden. A successful init() builds the
 * copy and records where the cursor gripped it, move() keeps that grip, and drop() or cancel()
 * ends the drag by showing the strip's train again. Neither of those disposes of the copy: reset()
 * does, and clear() calls it before releasing the controls. The controller is held weakly, so each
 * use locks it and copes with its absence.
 */
#include "game/view/trains/assembly/dragdrop/DragDropTrain.h"

#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/train/TrainDescriptor.h"
#include "game/view/station/train/ZentileTrain.h"
#include "game/view/train/Train2DModelRenderer.h"
#include "game/view/trains/assembly/dragdrop/DragDropCursor.h"
#include "game/view/trains/assembly/dragdrop/ICYDragDropControllerDelegate.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/UIFactory.h"
#include "ui/zentile/ZentileFramework.h"
#include "zentile2d/components/renderable/ui/GUI.h"

#include <algorithm>
#include <utility>

namespace duzeva::game {
namespace {

// Null without a factory or under another framework; setEnableBoundsCulling() then does nothing.
zentile::GUI* guiOf(ui::UIFactory* factory) {
    const auto framework = factory ? as<ui::ZentileFramework>(factory->framework()) : nullptr;
    return framework ? framework->gui().get() : nullptr;
}

} // namespace

DragDropTrain::DragDropTrain(Ref<ui::Group> grpDrag, Ref<ui::Group> grpAdd, ui::UIFactory* uiFactory,
                             ICYDragDropControllerDelegate* dragDropController, double scale)
    : _grpDrag(std::move(grpDrag)),
      _grpAdd(std::move(grpAdd)),
      _uiFactory(uiFactory),
      _dragDropController(dragDropController),
      _scale(scale) {}

// The checks come before anything is built or hidden, so a refused drag leaves the strip as it
// was.
bool DragDropTrain::init() {
    _initialized = false;
    const auto controller = _dragDropController.lock();
    Train2DModelRenderer* preview = controller ? controller->train() : nullptr;
    if (!preview || !preview->train()) {
        return false;
    }
    const zentile::GPoint origin = preview->localToGlobal({});
    // The grip is the cursor's offset from the train's origin: cursor x 200 with the origin at 150
    // gives 50, which move() subtracts again.
    _diff = {DragDropCursor::mouseX() - origin.x, DragDropCursor::mouseY() - origin.y};
    const ZentileTrain& train = *preview->train();
    if (train.getTrainIndex(_diff.x, _diff.y) != -1) {
        return false;
    }
    _newTrain = make<Train2DModelRenderer>(_uiFactory);
    _newTrain->train()->addLoco(train.getLocoDefinition(), true);
    // A train of 14 wagons is copied with its first 10, one of 4 with all 4.
    const int wagons = std::min(WAGONS_TO_RENDER, train.numWagons());
    for (int i = 0; i < wagons; ++i) {
        _newTrain->train()->addWagon(train.getWagonDefinition(i), i, true);
    }
    _newTrain->train()->updatePositionsAndSize(true);
    _newTrain->setUseOffset(true);
    // As large as the strip's renderer, so that the copy stands where the train stood.
    _newTrain->setWidth(preview->width());
    _newTrain->setHeight(preview->height());
    _grpDrag->setWidth(preview->width());
    _grpDrag->setHeight(preview->height());
    _grpDrag->addChild(_newTrain);
    _grpDrag->setVisible(true);
    preview->setVisible(false);
    _grpAdd->setVisible(false);
    _initialized = true;
    setEnableBoundsCulling(false);
    return true;
}

// Global cursor position less grip, turned into the parent's coordinates. With a grip of 50 and
// the parent at 20, a cursor at 260 gives x 190, so the copy's left edge is at 210 on the global
// axis.
void DragDropTrain::move() {
    if (!_initialized) {
        return;
    }
    const auto parent = _grpDrag->parent();
    const zentile::GPoint origin = parent ? parent->localToGlobal({}) : zentile::GPoint();
    _grpDrag->setX(DragDropCursor::mouseX() - _diff.x - origin.x);
    _grpDrag->setY(DragDropCursor::mouseY() - _diff.y - origin.y);
}

void DragDropTrain::reset() {
    _grpDrag->setVisible(false);
    _grpDrag->setWidth(0);
    _grpDrag->setHeight(0);
    _grpDrag->setX(0);
    _grpDrag->setY(0);
    _grpDrag->removeChildren();
    // The member is emptied before dispose() runs, so a second reset() finds no copy to dispose of
    // again.
    if (_newTrain) {
        std::exchange(_newTrain, nullptr)->dispose();
    }
}

void DragDropTrain::cancel() {
    setEnableBoundsCulling(true);
    _grpDrag->removeChildren();
    restorePreview();
}

// Does nothing unless init() succeeded. restorePreview() clears that flag, so a repeated drop
// cannot return the same train to storage twice.
void DragDropTrain::drop() {
    if (!_initialized) {
        return;
    }
    setEnableBoundsCulling(true);
    _grpDrag->removeChildren();
    const auto controller = _dragDropController.lock();
    Train2DModelRenderer* preview = controller ? controller->train() : nullptr;
    if (preview && preview->train()) {
        // The descriptor is taken before clean() empties the train, as the controller needs it
        // afterwards to know which parts go back.
        const auto descriptor = TrainDescriptor::initBy(preview->train().get());
        preview->train()->clean();
        controller->disassembleTrainInternal(descriptor);
    }
    restorePreview();
}

void DragDropTrain::restorePreview() {
    if (const auto controller = _dragDropController.lock(); controller && controller->train()) {
        controller->train()->setVisible(true);
    }
    // Worked out afresh from the train as it now stands, because a drop has just emptied it while
    // a cancel has not.
    _grpAdd->setVisible(isGrpAddVisible());
    _initialized = false;
}

void DragDropTrain::setEnableBoundsCulling(bool value) {
    auto* gui = guiOf(_uiFactory);
    if (!gui) {
        return;
    }
    if (!value) {
        // Remembers the first value found. Were a second `false` to overwrite it, the switched-off
        // state would be restored as if it were the original.
        if (!_foundBoundsCulling) {
            _foundBoundsCulling = gui->enableBoundsCulling;
        }
        gui->enableBoundsCulling = false;
    } else if (_foundBoundsCulling) {
        // Every drag of a wagon ends here too, having switched nothing off.
        gui->enableBoundsCulling = *std::exchange(_foundBoundsCulling, std::nullopt);
    }
}

// The locomotive's power is compared with the number of wagons: power 10 with 8 wagons shows the
// marker, with 10 wagons hides it. No controller, train or locomotive means hidden.
bool DragDropTrain::isGrpAddVisible() const {
    const auto controller = _dragDropController.lock();
    Train2DModelRenderer* preview = controller ? controller->train() : nullptr;
    if (!preview || !preview->train()) {
        return false;
    }
    const auto locomotive = preview->train()->getLocoDefinition();
    return locomotive && preview->train()->numWagons() != locomotive->power();
}

void DragDropTrain::clear() {
    reset();
    _grpDrag = nullptr;
    _grpAdd = nullptr;
    _uiFactory = nullptr;
}

} // namespace duzeva::game
