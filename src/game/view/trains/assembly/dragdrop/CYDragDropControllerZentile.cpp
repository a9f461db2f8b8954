/*
 * Holds the drawing of the train under construction and keeps three things in step with it: the
 * strip that shows it, the info panel and the storage bookings, which go to the screen through its
 * delegate. A part is checked against the drawing, drawn, laid out and then reported. Touches on
 * the strip scroll it until a vertical pull hands the gesture to the shuffle manager; the two drop
 * areas end a drag by where the pointer is. The screen is held weakly, so each use locks it first
 * and skips the report when it is gone.
 */
#include "game/view/trains/assembly/dragdrop/CYDragDropControllerZentile.h"

#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/RailType.h"
#include "game/definitions/TrainSetDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/assembly/CYConditions.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/train/TrainDescriptor.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainUtil.h"
#include "game/view/gui/UITextureSkinFactory.h"
#include "game/view/station/train/TrainPart.h"
#include "game/view/station/train/ZentileTrain.h"
#include "game/view/train/Train2DModelRenderer.h"
#include "game/view/trains/assembly/ICYDragDropControllerZentileDelegate.h"
#include "game/view/trains/assembly/YardSupport.h"
#include "game/view/trains/assembly/dragdrop/DragDropCreateManager.h"
#include "game/view/trains/assembly/dragdrop/DragDropCursor.h"
#include "game/view/trains/assembly/dragdrop/DragDropDTO.h"
#include "game/view/trains/assembly/dragdrop/DragDropShuffleManager.h"
#include "game/view/widgets/DropTargetScrollContainer.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIHitZone.h"
#include "ui/control/button/Button.h"
#include "ui/touch/TouchManager.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>
#include <cmath>

namespace duzeva::game {
void CYDragDropControllerZentile::describe(ClassBuilder<CYDragDropControllerZentile>& c) {
    using T = CYDragDropControllerZentile;
    c.path("duzeva.game.view.construction_yard_zentile.controller_dragdrop.CYDragDropControllerZentile")
        .component(&T::dtscTrainPreview, "dtscTrainPreview")
        .component(&T::dtscCancelArea, "dtscCancelArea")
        .component(&T::imgHeader, "imgHeader")
        .component(&T::lblTrainName, "lblTrainName")
        .component(&T::imgSetTrain, "imgSetTrain")
        .component(&T::lblSetName, "lblSetName")
        .component(&T::lblWagons, "lblWagons")
        .component(&T::lblPower, "lblPower")
        .component(&T::imgTax, "imgTax")
        .component(&T::lblTaxValue, "lblTaxValue")
        .component(&T::imgClassicBackground, "imgClassicBackground")
        .component(&T::imgMaglevBackground, "imgMaglevBackground")
        .component(&T::imgHyperloopBackground, "imgHyperloopBackground")
        .component(&T::scUnderHyperloop, "scUnderHyperloop")
        .component(&T::btnRemove, "btnRemove")
        .component(&T::grpAdd, "grpAdd")
        .component(&T::lblProgressNumber, "lblProgressNumber")
        .component(&T::shuffleDropArea, "shuffleDropArea")
        .component(&T::createDropArea, "createDropArea");
}

CYDragDropControllerZentile::CYDragDropControllerZentile(ICYDragDropControllerZentileDelegate* cyView,
                                                         Ref<ui::View> view)
    : _view(std::move(view)), _cyView(cyView) {
    using T = CYDragDropControllerZentile;
    // Fills the component fields, so it has to come before the first use of any of them.
    // `btnRemove` may stay null and is tested wherever it is used; the labels and drop areas below
    // are used without a test.
    ui::ViewFactory::mapComponents(this, _view->componentsMap());
    if (btnRemove) {
        btnRemove->onTriggered().add(bound(this, &T::onBtnRemoveTriggered));
    }
    _train = make<Train2DModelRenderer>(cyView->uiFactory());
    _train->setUseOffset(true);
    _train->onResize().add(bound(this, &T::onTrainResize));
    _train->setEnabled(true);
    lblProgressNumber->setVisible(true);
    lblProgressNumber->setText("");

    const auto& strip = dtscTrainPreview->interaction();
    strip->onMouseDown().add(bound(this, &T::onTrainDragStart));
    // Leaving the strip ends the wait for a drag just as releasing does. Both events may arrive
    // for one gesture; the `_listening` flag makes the second a no-op.
    strip->onMouseUp().add(bound(this, &T::onTrainDragStop));
    strip->onMouseOut().add(bound(this, &T::onTrainDragStop));
    shuffleDropArea->interaction()->onMouseUp().add(bound(this, &T::onShuffleDragEnd));
    shuffleDropArea->interaction()->onMouseOut().add(bound(this, &T::onShuffleDragEnd));
    createDropArea->interaction()->onMouseUp().add(bound(this, &T::onCreateDragEnd));
    createDropArea->interaction()->onMouseOut().add(bound(this, &T::onCreateDragEnd));
}

// Needs `_train`, which exists from the constructor until `destroy`; nothing that goes through
// here may be called after that.
ZentileTrain& CYDragDropControllerZentile::drawing() const {
    return *_train->train();
}

bool CYDragDropControllerZentile::isPastDragThreshold(double verticalMovement) {
    // The direction does not matter, and a movement of exactly the threshold does not count yet.
    return std::abs(verticalMovement) > DRAG_THRESHOLD;
}

// Adds up the widths from the last wagon down to and including `index`, each rounded up before it
// is added. With widths 100, 80.5 and 50, index 1 gives 50 + 81 = 131. An index outside the train,
// or a train with no wagons, gives 0.
int CYDragDropControllerZentile::getWagonOffset(const ZentileTrain& train, int index) {
    int sum = 0;
    for (int i = train.numWagons() - 1; i >= 0; --i) {
        const auto part = train.getWagonPart(i);
        sum += static_cast<int>(std::ceil(part ? part->width() : 0));
        if (i == index) {
            return sum;
        }
    }
    return 0;
}

// The screen's side

void CYDragDropControllerZentile::showTrain(const ITrain* train,
                                            const std::vector<Ref<TrainPartDefinition>>& trainParts) {
    // The parts of `train` are set on the drawing without a report to the screen, while those of
    // `trainParts` go through `addTrainPart` and are booked out of storage one by one.
    drawing().clean();
    if (train) {
        drawing().setTrain(train, -1);
    }
    for (const auto& part : trainParts) {
        // The first refused part ends the loop, and the parts after it are neither drawn nor
        // booked.
        if (!publicAddTrainPart(part, true)) {
            break;
        }
    }
    addTrainToTrainPreview();
    updateTrainInfo();
    updateViewForRailType(TrainUtil::getRailType(&drawing()));
}

Ref<ITrain> CYDragDropControllerZentile::getTrain() const {
    return _train ? Ref<ITrain>(_train->train().get()) : nullptr;
}

void CYDragDropControllerZentile::restoreTrain(const TrainModel* trainModel) {
    // The parts on the drawing are returned before those of `trainModel` are taken, so a part that
    // both trains use is back in storage when it is taken again. Only bookings change here; the
    // drawing is not set to `trainModel`.
    disassembleTrain();
    const auto parts = TrainUtil::getTrainParts(trainModel);
    if (const auto cyView = _cyView.lock(); cyView && !parts.empty()) {
        cyView->addTrainParts(parts);
    }
}

void CYDragDropControllerZentile::disassembleTrain() {
    disassembleTrainInternal(&drawing());
}

// Reports the parts of `train` as returned to storage. Given the drawing itself, it leaves the
// parts on it, so a second call would report them again unless the caller empties the drawing in
// between. A train without parts causes no report and no redraw.
void CYDragDropControllerZentile::disassembleTrainInternal(const ITrain* train) {
    const auto parts = TrainUtil::getTrainParts(train);
    if (parts.empty()) {
        return;
    }
    if (const auto cyView = _cyView.lock()) {
        cyView->removeTrainParts(parts);
    }
    if (train != &drawing()) {
        // A copy was taken apart; the drawing was emptied for it.
        layOut();
    }
    updateTrainInfo();
}

void CYDragDropControllerZentile::clean() {
    drawing().clean();
    _dropIndex = 0;
}

void CYDragDropControllerZentile::destroy() {
    // Stops listening to the touch manager, which would otherwise still hold a callback into this
    // controller.
    onTrainDragStop();
    if (_train) {
        std::exchange(_train, nullptr)->dispose();
    }
}

// Adding and removing parts

bool CYDragDropControllerZentile::publicAddTrainPart(TrainPartDefinition* trainPartDefinition, bool overrideCheck) {
    const bool added = addTrainPart(trainPartDefinition, -1, overrideCheck);
    // Refreshed even when the part was refused, so the background follows the train as it is and
    // not the part that was offered.
    updateViewForRailType(TrainUtil::getRailType(&drawing()));
    return added;
}

bool CYDragDropControllerZentile::publicAddTrainPartAtIndex(TrainPartDefinition* trainPartDefinition, int index,
                                                            bool overrideCheck) {
    // Set before the part is added, because the layout that follows scrolls the strip to this
    // index.
    _dropIndex = index;
    const bool added = addTrainPart(trainPartDefinition, index, overrideCheck);
    updateViewForRailType(TrainUtil::getRailType(&drawing()));
    return added;
}

bool CYDragDropControllerZentile::addTrainPart(TrainPartDefinition* trainPartDefinition, int index,
                                               bool overrideCheck) {
    // A refusal comes before any change, so `false` means that neither the drawing nor the storage
    // was touched.
    if (!trainPartDefinition || !CYConditions::checkAddTrainPart(drawing(), *trainPartDefinition, overrideCheck)) {
        return false;
    }
    // A train has one locomotive, so a new one replaces the old. The old one is read and sent back
    // to storage first, since the drawing no longer knows it after the new one is added.
    if (trainPartDefinition->objectTypeId() == ObjectType::LOCOMOTIVE) {
        if (const auto current = drawing().getLocoDefinition()) {
            sendRemoveTrainPart(current);
        }
    }
    addTrainPartGraphics(trainPartDefinition, index);
    sendAddTrainPart(trainPartDefinition);
    return true;
}

void CYDragDropControllerZentile::addTrainPartGraphics(TrainPartDefinition* definition, int index) {
    if (const auto locomotive = as<LocomotiveDefinition>(definition);
        locomotive && definition->objectTypeId() == ObjectType::LOCOMOTIVE) {
        drawing().addLoco(locomotive, true);
    } else if (const auto wagon = as<WagonDefinition>(definition);
               wagon && definition->objectTypeId() == ObjectType::WAGON) {
        // An index of -1 means that no place was chosen: a tail wagon then goes behind the others
        // and any other wagon to the front. On a train of four wagons that is index 4 or index 0.
        const int at = index != -1 ? index : (wagon->isTail() ? drawing().numWagons() : 0);
        drawing().addWagon(wagon, at, true);
    }
    layOut();
}

int CYDragDropControllerZentile::addWagonWithQuantity(WagonDefinition* definition, int count) {
    std::vector<Ref<TrainPartDefinition>> added;
    for (int i = 0; definition && i < count; ++i) {
        // Checked again for each wagon, since the one just added counts for the next check. When
        // the third of five is refused, two are added and the result is 2.
        if (!CYConditions::checkAddTrainPart(drawing(), *definition, false)) {
            break;
        }
        drawing().addWagon(definition, definition->isTail() ? drawing().numWagons() : 0, true);
        added.emplace_back(definition);
    }
    // Layout and booking happen once for the whole batch. They also run when nothing was added, so
    // the screen may receive an empty list.
    layOut();
    if (const auto cyView = _cyView.lock()) {
        cyView->addTrainParts(added);
    }
    return static_cast<int>(added.size());
}

void CYDragDropControllerZentile::layOut() {
    // The positions and the size have to be up to date before the strip is filled, which places
    // the train by its height and scrolls by the widths of its parts.
    drawing().sortWagonRenderArray();
    drawing().updatePositionsAndSize(false);
    addTrainToTrainPreview();
    updateTrainInfo();
    updateViewForRailType(TrainUtil::getRailType(&drawing()));
}

void CYDragDropControllerZentile::sendAddTrainPart(TrainPartDefinition* trainPart) {
    if (const auto cyView = _cyView.lock()) {
        cyView->addTrainParts({Ref(trainPart)});
    }
}

void CYDragDropControllerZentile::sendRemoveTrainPart(TrainPartDefinition* trainPart) {
    if (const auto cyView = _cyView.lock()) {
        cyView->removeTrainParts({Ref(trainPart)});
    }
}

// Takes the wagon off the drawing only; nothing is reported to storage here, so booking it is up
// to the caller. The index is kept so that the strip scrolls to where the wagon was.
void CYDragDropControllerZentile::removeTrainPartGraphics(int wagonIndex) {
    _dropIndex = wagonIndex;
    drawing().removeWagon(wagonIndex);
    drawing().updatePositionsAndSize(false);
    addTrainToTrainPreview();
    updateTrainInfo();
}

// Works in two stages: while there are wagons, a press takes off all of them and leaves the
// locomotive; the next press takes off the locomotive. The button's text in `updateTrainInfo`
// follows the same test.
void CYDragDropControllerZentile::onBtnRemoveTriggered() {
    const auto cyView = _cyView.lock();
    if (drawing().numWagons() > 0) {
        std::vector<Ref<TrainPartDefinition>> removed;
        while (drawing().numWagons() > 0) {
            // Index 0 is always the next wagon, as the others move up after a removal. The
            // definition has to be read before the wagon is gone.
            removed.emplace_back(drawing().getWagonDefinition(0));
            drawing().removeWagon(0);
        }
        drawing().updatePositionsAndSize(false);
        addTrainToTrainPreview();
        updateTrainInfo();
        if (cyView) {
            cyView->removeTrainParts(removed);
        }
    } else {
        // The parts are copied first, because the emptied drawing could no longer say what has to
        // go back to storage.
        const auto copy = TrainDescriptor::initBy(&drawing());
        drawing().clean();
        disassembleTrainInternal(copy);
    }
    // Comes after the bookings, so that the buttons and the list are rebuilt for the reduced train
    // and the refilled storage.
    if (cyView) {
        cyView->updateSendButtons();
        cyView->updateFilterStorage();
    }
    updateViewForRailType(TrainUtil::getRailType(&drawing()));
}

// The info panel and the strip

void CYDragDropControllerZentile::updateTrainInfo() {
    // With the screen gone there is no factory: skins and the tax icon are skipped, while texts
    // and visibility are still updated.
    const auto cyView = _cyView.lock();
    ui::UIFactory* factory = cyView ? cyView->uiFactory() : nullptr;
    const auto locomotive = drawing().getLocoDefinition();
    if (factory) {
        imgHeader->setSkin(UITextureSkinFactory::getItemHeaderTextureSkin(factory, locomotive.get()));
    }
    if (locomotive) {
        lblTrainName->setText(YardSupport::text(locomotive->nameLocaKey()));
        // The first train set is read only behind this test, as `front` on an empty list is
        // undefined.
        const bool hasSet = locomotive->hasTrainSet();
        if (hasSet) {
            if (factory) {
                imgSetTrain->setSkin(UITextureSkinFactory::getCYSetSkin(factory, TrainUtil::isSet(&drawing())));
            }
            lblSetName->setText(YardSupport::text(locomotive->trainSets().front()->nameLocaKey()));
        }
        lblSetName->setVisible(hasSet);
        imgSetTrain->setVisible(hasSet);
        const auto eraLevel = locomotive->eraLevelDef();
        if (const auto content = YardSupport::resources(); content && eraLevel && factory) {
            content->loadMaterialIcon(imgTax, factory, eraLevel->chargeMaterialId(), true);
        }
        const int tax = locomotive->dispatchTax();
        // A tax of 0 is shown as a word instead of a number.
        lblTaxValue->setText(tax == 0 ? "FREE" : std::to_string(tax));
        const std::string power = std::to_string(locomotive->power());
        _view->updateLocalizedProperty(lblPower, "text", {Value(power)});
        _view->updateLocalizedProperty(lblWagons, "text", {Value(std::to_string(drawing().numWagons())), Value(power)});
    } else {
        lblSetName->setVisible(false);
        imgSetTrain->setVisible(false);
    }
    if (btnRemove) {
        btnRemove->setVisible(static_cast<bool>(locomotive));
        if (locomotive) {
            btnRemove->setText(YardSupport::text(drawing().numWagons() > 0 ? "CY94" : "CY95"));
        }
    }
    updateInfoWagon();
}

// Shows the progress group while the number of wagons differs from the locomotive's power, too
// many included: three wagons at power 5 read "3 / 5", six read "6 / 5". With no locomotive there
// is no number to aim for, so the group is hidden and the text emptied.
void CYDragDropControllerZentile::updateInfoWagon() {
    const auto locomotive = drawing().getLocoDefinition();
    if (!locomotive) {
        grpAdd->setVisible(false);
        lblProgressNumber->setText("");
        return;
    }
    if (drawing().numWagons() == locomotive->power()) {
        grpAdd->setVisible(false);
        return;
    }
    lblProgressNumber->setText(std::to_string(drawing().numWagons()) + " / " + std::to_string(locomotive->power()));
    grpAdd->setVisible(true);
}

int CYDragDropControllerZentile::railOffset() const {
    return ui::ViewFactory::isMobile() ? MOBILE_RAIL_OFFSET : TABLET_RAIL_OFFSET;
}

void CYDragDropControllerZentile::addTrainToTrainPreview() {
    const double height = dtscTrainPreview->height();
    // Group and train stand on the rail, measured from the bottom of the strip: at a strip height
    // of 200, a train height of 80 and a rail offset of 10, the train's y is 110.
    grpAdd->setY(height - grpAdd->height() - railOffset());
    _train->setY(height - _train->height() - railOffset());
    grpAdd->setX(GROUP_OFFSET);
    _train->setX(GROUP_OFFSET + grpAdd->width());
    // The strip is emptied and filled again on each call, so repeated layouts do not add the group
    // and the train twice.
    dtscTrainPreview->removeChildren();
    dtscTrainPreview->addChild(grpAdd);
    dtscTrainPreview->addChild(_train);
    dtscTrainPreview->setMaxScrollPosition(static_cast<int>(std::ceil(_train->width() + grpAdd->width())));
    dtscTrainPreview->setScrollPosition(keepTrainInSight(getWagonOffset(drawing(), _dropIndex)));
}

// The wagon at the drop index ends at the marker, and a drag near an edge scrolls the strip; on a strip too narrow
// for the rest of the train, either would leave the locomotive half outside. A train that fits the strip stays whole
// in sight; a longer one scrolls freely.
int CYDragDropControllerZentile::keepTrainInSight(int scrollPosition) const {
    // A hidden group takes up room but need not be seen, so the visible part then begins at the
    // train itself.
    const double left = grpAdd->visible() ? grpAdd->x() : _train->x();
    const double right = _train->x() + std::max(_train->width(), _train->getTrainWidth());
    const double strip = dtscTrainPreview->width();
    if (right - left > strip) {
        return scrollPosition;
    }
    // With left 20, right 500 and a strip of 600, positions from -100 to 20 keep the train in
    // sight, and a wanted 130 becomes 20.
    return std::clamp(scrollPosition, static_cast<int>(std::ceil(right - strip)), static_cast<int>(left));
}

void CYDragDropControllerZentile::onTrainResize() {
    _train->setWidth(_train->getTrainWidth());
    _train->setHeight(_train->getTrainHeight());
    addTrainToTrainPreview();
}

// Hides every background before showing one, so that two never overlap. A rail type that is
// neither of the two named here, such as the empty one of a wagonless, engineless train, gets the
// classic background.
void CYDragDropControllerZentile::updateViewForRailType(const std::string& railType) {
    if (scUnderHyperloop) {
        scUnderHyperloop->setVisible(false);
    }
    imgClassicBackground->setVisible(false);
    imgMaglevBackground->setVisible(false);
    imgHyperloopBackground->setVisible(false);
    if (railType == RailType::MAGLEV) {
        imgMaglevBackground->setVisible(true);
    } else if (railType == RailType::HYPERLOOP) {
        imgHyperloopBackground->setVisible(true);
        if (scUnderHyperloop) {
            scUnderHyperloop->setVisible(true);
        }
    } else {
        imgClassicBackground->setVisible(true);
    }
}

// Hit tests and scrolling

bool CYDragDropControllerZentile::insideBorders(zentile::GPoint topLeft, zentile::GPoint rightBottom) const {
    const double x = DragDropCursor::mouseX();
    const double y = DragDropCursor::mouseY();
    return topLeft.x <= x && x <= rightBottom.x && topLeft.y <= y && y <= rightBottom.y;
}

bool CYDragDropControllerZentile::overDropTargetScroll(DropTargetScrollContainer* dropTargetScroll) const {
    if (!dropTargetScroll) {
        return false;
    }
    return insideBorders(dropTargetScroll->localToGlobal({0, 0}),
                         dropTargetScroll->localToGlobal({dropTargetScroll->width(), dropTargetScroll->height()}));
}

bool CYDragDropControllerZentile::overLeftMoveArea() const {
    return insideBorders(dtscTrainPreview->localToGlobal({0, 0}),
                         dtscTrainPreview->localToGlobal({MOVE_AREA_WIDTH, dtscTrainPreview->height()}));
}

bool CYDragDropControllerZentile::overRightMoveArea() const {
    const double width = dtscTrainPreview->width();
    return insideBorders(dtscTrainPreview->localToGlobal({width - MOVE_AREA_WIDTH, 0}),
                         dtscTrainPreview->localToGlobal({width, dtscTrainPreview->height()}));
}

void CYDragDropControllerZentile::moveScroll(int moveSpeed) {
    // Goes through the same limit as the layout, so edge scrolling cannot push a train that fits
    // the strip out of sight.
    dtscTrainPreview->setScrollPosition(keepTrainInSight(dtscTrainPreview->scrollPosition() + moveSpeed));
}

void CYDragDropControllerZentile::previewDrag(bool value) {
    dtscTrainPreview->setDragEnabled(value);
}

void CYDragDropControllerZentile::showCancelArea(bool visibility, bool selected) {
    if (const auto cyView = _cyView.lock()) {
        cyView->showCancelArea(visibility, selected);
    }
}

void CYDragDropControllerZentile::resizeDropArea() {
    // Stretched over the whole root, the area receives the release wherever the pointer is, and
    // `onCreateDragEnd` then decides by position.
    const auto root = _view->root();
    createDropArea->setWidth(root->width());
    createDropArea->setHeight(root->height());
}

void CYDragDropControllerZentile::resizeShuffleArea() {
    const auto root = _view->root();
    shuffleDropArea->setWidth(root->width());
    shuffleDropArea->setHeight(root->height());
}

// Gestures

void CYDragDropControllerZentile::addTrainPartDTO(DragDropDTO* dragDropDTO) {
    if (!dragDropDTO) {
        return;
    }
    // Index 0 is passed on as no chosen place, so a tail wagon dropped there still goes to the
    // end. Any other index is taken as it is.
    if (dragDropDTO->index() == 0) {
        publicAddTrainPart(dragDropDTO->trainPartDefinition());
    } else {
        publicAddTrainPartAtIndex(dragDropDTO->trainPartDefinition(), dragDropDTO->index());
    }
}

void CYDragDropControllerZentile::onCreateDragEnd() {
    // Release and leaving both lead here, also when no drag is under way; unless the manager is
    // armed, the event is ignored.
    if (!DragDropCreateManager::isArmed()) {
        return;
    }
    // Reset before the drop and not after it, because adding a part at an index sets the value
    // anew for scrolling.
    _dropIndex = 0;
    if (overDropTargetScroll(dtscTrainPreview)) {
        DragDropCreateManager::drop();
    } else {
        DragDropCreateManager::cancel();
    }
}

void CYDragDropControllerZentile::onShuffleDragEnd() {
    if (!DragDropShuffleManager::isArmed()) {
        return;
    }
    _dropIndex = 0;
    // The cancel area is tested first, so where it overlaps the strip, a release takes the wagon
    // off the train instead of moving it.
    if (overDropTargetScroll(dtscCancelArea)) {
        DragDropShuffleManager::removeWagon();
    } else if (overDropTargetScroll(dtscTrainPreview)) {
        DragDropShuffleManager::drop();
    } else {
        DragDropShuffleManager::cancel();
    }
}

void CYDragDropControllerZentile::onTrainDragStart() {
    // Guards against a second press registering the callback twice.
    if (!_listening) {
        _listening = true;
        ui::TouchManager::getInstance()->addDragMove(bound(this, &CYDragDropControllerZentile::onDragMove));
    }
}

void CYDragDropControllerZentile::onTrainDragStop() {
    if (_listening) {
        _listening = false;
        ui::TouchManager::getInstance()->removeDragMove(bound(this, &CYDragDropControllerZentile::onDragMove));
    }
}

void CYDragDropControllerZentile::onDragMove(ui::TouchManager* touchManager) {
    // Sideways movement stays below the vertical threshold and is left to the strip's scrolling;
    // only a pull up or down starts moving a wagon.
    if (!isPastDragThreshold(touchManager->getDragOriginMovementY())) {
        return;
    }
    // Stops listening before the drag begins, so further moves of the same gesture do not start it
    // again.
    onTrainDragStop();
    DragDropShuffleManager::drag();
}

} // namespace duzeva::game
