/*
 * Keeps three things in step while a station is edited: the selected build plane, the dummy that
 * stands for the item being moved, and the hidden original it was picked up from. A finished long
 * press enters edit mode and selects the item; the original is then hidden, a dummy is put on the
 * plane and dragged, and finishBuildingLoop drops the dummy and either restores or removes the
 * original. The initialize method has to run after injection and before initStation, because
 * initStation and setEditMode use the panel without checking for it. The destroy method takes back
 * the stage and station subscriptions.
 */
#include "game/view/edit/EditModeController.h"

#include "core/context/IApplicationContext.h"
#include "game/core/Config.h"
#include "game/core/ObjectType.h"
#include "game/core/StationViewConfig.h"
#include "game/core/connection/ITimeService.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/station/BuildableDTO.h"
#include "game/model/station/BuildableVO.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationVO.h"
#include "game/services/content/BuildableImagePlaceholderVO.h"
#include "game/view/edit/BuildableGUIController.h"
#include "game/view/edit/DummyBuildable.h"
#include "game/view/edit/GridsManager.h"
#include "game/view/edit/ProgressBarControllerZentile.h"
#include "game/view/station/StationView.h"
#include "game/view/station/buildables/IBuildableGraphic.h"
#include "game/view/station/camera/StationViewCamera.h"
#include "game/view/station/camera/StationViewCameraData.h"
#include "game/view/station/planes/BuildPlane.h"
#include "game/view/station/spritesheet/TextureHandler.h"
#include "runtime/Number.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/stage/INativeStage.h"
#include "ui/util/UIUtils.h"
#include "ui/view/UIFactory.h"
#include "ui/view/ViewFactory.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/node/GNode.h"

#include <cmath>
#include <stdexcept>

namespace duzeva::game {

void EditModeController::describe(ClassBuilder<EditModeController>& c) {
    c.inject(&EditModeController::timeService)
        .inject(&EditModeController::contentResources)
        .inject(&EditModeController::uiFactory)
        .inject(&EditModeController::stationModel)
        .inject(&EditModeController::context);
}

EditModeController::EditModeController(ui::ICanHaveChildren* zentileContainer, StationView* stationView)
    : _stationView(stationView), _zentileContainer(zentileContainer) {
    // A resize can arrive before initialize has made the panel, so the handler tests for the panel
    // itself. Without a stage nothing is subscribed, and destroy makes the same test.
    if (const auto stage = ui::NativeStageWrapper::instance()) {
        stage->onResize.add(bound(this, &EditModeController::onNativeStageResize));
    }
}

void EditModeController::initialize() {
    _openEditModeController = make<ProgressBarControllerZentile>();
    context->injectInto(_openEditModeController);
    ui::ViewFactory::createViewFor(_openEditModeController, uiFactory);
    _openEditModeController->created();
    _openEditModeController->finished().add(bound(this, &EditModeController::onOpenEditMode));

    // The view has to be created before the lines below that add it to the container and read its
    // width.
    _buildableGUIController = make<BuildableGUIController>(this);
    context->injectInto(_buildableGUIController);
    ui::ViewFactory::createViewFor(_buildableGUIController, uiFactory);
    _buildableGUIController->created();
    _buildableGUIController->showAll(false);
    _zentileContainer->addChild(_buildableGUIController->view());
    _buildableGUIController->setData(nullptr);
    _buildableGUIController->init();

    // Read once, from the width the panel has before the resize below; later resizes leave it
    // alone. A panel 800 wide gives a band of 80. The value is static, so the controller
    // initialised last sets it for every instance.
    MOVE_BORDER_WIDTH = _buildableGUIController->view()->width() / 10;
    onNativeStageResize(0, 0);
}

// Both arguments are ignored and the size is read from the UI framework, which is why initialize
// can pass zeros to get the first layout.
void EditModeController::onNativeStageResize(int, int) {
    if (!_buildableGUIController || !uiFactory) {
        return;
    }
    const auto& framework = uiFactory->framework();
    _buildableGUIController->updateSize(ui::UIUtils::getUIWidth(framework), ui::UIUtils::getUIHeight(framework),
                                        2147483647, true);
}

// Moves the signal subscription from the old station to the new one, so that removals in a station
// no longer shown cannot end the loop. Null is accepted and leaves no station.
void EditModeController::initStation(StationVO* stationVO) {
    movingDummy = false;
    if (_stationVO) {
        _stationVO->onSignal.remove(bound(this, &EditModeController::onStationChangedSignal));
    }
    _stationVO = stationVO;
    if (_stationVO) {
        _stationVO->onSignal.add(bound(this, &EditModeController::onStationChangedSignal));
    }
    _buildableGUIController->initStation(stationVO);
    // An open loop belongs to the previous station, so it is closed, with its original restored,
    // before edit mode is set again. The other branch needs no such call, as setEditMode(false)
    // closes the loop itself.
    if (stationModel->inEditMode()) {
        finishBuildingLoop(true, nullptr);
        setEditMode(true);
    } else {
        setEditMode(false);
    }
}

void EditModeController::onStationChangedSignal(const StationVOSignalData& data) {
    if (data.type != StationVOSignalData::ITEM_REMOVED || !_selectedBuildableOriginal || !data.buildable) {
        return;
    }
    // Type and id have to match together, so removing an item of another type that has the same id
    // does not end the loop.
    if (data.buildable->objectTypeId() == _selectedBuildableOriginal->objectTypeId() &&
        data.buildable->id() == _selectedBuildableOriginal->getId()) {
        // The moved item was stored or sold.
        finishBuildingLoop(false, nullptr);
    }
}

bool EditModeController::setEditMode(bool editMode) {
    // Set before anything else, because the plane selection below redraws the planes with this
    // flag.
    _editMode = editMode;
    if (editMode) {
        _buildableGUIController->showAll(true);
        _stationView->showTrains(false);
        setSelectedPlane(0);
    } else {
        _buildableGUIController->showAll(false);
        // Has to come before the deselection: restoring an original selects its plane again, which
        // would leave a plane selected outside edit mode.
        finishBuildingLoop(true, nullptr);
        // The index -1 passes the upper bound test in setSelectedPlane and leaves
        // _selectedBuildPlane null.
        setSelectedPlane(-1);
        _stationView->showTrains(true);
        // Both filters go back to shown, so that something hidden while editing does not stay
        // hidden afterwards.
        setShowBuildings(true);
        setShowDecorationsAndFlags(true);
    }
    _stationView->showPackagesAndEnvelopes(!editMode);
    return editMode;
}

int EditModeController::planesCount() const {
    return static_cast<int>(_stationView->getBuildplanes().size());
}

// Tests the upper bound only. With three planes, 2 and -1 are taken and 3 is ignored; with no
// planes, 0 is ignored and the earlier selection stays.
void EditModeController::setSelectedPlane(int index) {
    if (index <= planesCount() - 1) {
        changeSelectedPlane(index);
    }
}

// Takes the index unchecked. One outside the list is still stored and passed to the panel, but the
// selected plane becomes null, which the building loop reads as nothing to build on.
void EditModeController::changeSelectedPlane(int index) {
    _selectedPlaneIndex = index;
    const auto& planes = _stationView->getBuildplanes();
    _selectedBuildPlane =
        index >= 0 && index < static_cast<int>(planes.size()) ? planes[static_cast<std::size_t>(index)] : nullptr;
    _buildableGUIController->selectedPlaneIndex(index);
    redrawPlanes();
}

// The view needs all four values at once, so a change to one of them has to be followed by this
// call.
void EditModeController::redrawPlanes() {
    _stationView->hidePlanesBefore(_selectedPlaneIndex, _editMode, _showBuildings, _showDecorationsAndFlags);
}

void EditModeController::setShowBuildings(bool value) {
    if (value == _showBuildings) {
        return;
    }
    _showBuildings = value;
    redrawPlanes();
}

void EditModeController::setShowDecorationsAndFlags(bool value) {
    if (value == _showDecorationsAndFlags) {
        return;
    }
    _showDecorationsAndFlags = value;
    redrawPlanes();
}

// Showing has an effect only in edit mode; _editMode itself is not changed.
void EditModeController::setVisible(bool value) {
    _buildableGUIController->showAll(value && _editMode);
}

// Falls back to 1 without a framework, so the callers' divisions leave the coordinates as they
// are.
double EditModeController::deviceScale() const {
    return uiFactory && uiFactory->framework() ? uiFactory->framework()->deviceScale() : 1;
}

// The touch coordinates are unused: the progress bar is placed by the bounds of the item, not by
// the finger.
void EditModeController::startTouchingBuildable(IBuildableGraphic* buildableImage, double, double) {
    _touchBuildable = buildableImage;
    buildableImage->getRootBounds(_helperPoint);
    // Moves the origin from the stage centre to its corner and then converts to UI units. With a
    // stage 1000 wide and a device scale of 2, x = -100 becomes (-100 + 500) / 2 = 200.
    _helperPoint.x += StationViewConfig::STAGE_WIDTH * 0.5;
    _helperPoint.y += StationViewConfig::STAGE_HEIGHT * 0.5;
    const double scale = deviceScale();
    _helperPoint.x /= scale;
    _helperPoint.y /= scale;
    _helperPoint.width /= scale;
    _helperPoint.height /= scale;
    _helperPoint.x += buildableImage->getWidth() * 0.5;
    _helperPoint.y += buildableImage->getHidth() * -0.25;
    _openEditModeController->start(_zentileContainer, _helperPoint, OPEN_EDIT_MODE_TIME);
}

// The test allows a call before initialize or after destroy, when there is no bar.
void EditModeController::stopTouchingBuildable() {
    if (_openEditModeController) {
        _openEditModeController->stop();
    }
}

void EditModeController::onOpenEditMode() {
    if (!_touchBuildable) {
        return;
    }
    // Taken out of the field before edit mode starts, so that a call coming back in meanwhile
    // finds no pending touch, while the local reference is still there for the selection below.
    const auto touched = std::exchange(_touchBuildable, nullptr);
    // Through the station controller, this is back in `setEditMode` before it returns.
    stationModel->startEditMode();
    // Edit mode may not have started, and a dummy may exist by now; selectBuildable would throw on
    // the second.
    if (_editMode && !_dummyBuildable) {
        selectBuildable(touched, true);
    }
}

void EditModeController::selectBuildable(IBuildableGraphic* buildableImage, bool isForceSelection) {
    if (_dummyBuildable) {
        throw std::logic_error("already in building loop");
    }
    const auto buildable = buildableImage->buildable();
    // A forced selection moves to the item's plane first. Otherwise an item on another plane is
    // ignored: with plane 2 selected, a tap on an item of plane 1 does nothing.
    if (isForceSelection) {
        changeSelectedPlane(buildable->planeIndex());
    }
    if (_selectedPlaneIndex != buildable->planeIndex()) {
        return;
    }
    // Comes before the dummy is made. A building's own cells are freed here; if they stayed full,
    // it could not be put back where it stood.
    storeOriginal(_selectedBuildPlane, buildableImage);
    const auto record = BuildableDTO::createFromBuildable(buildable);
    // Turns an end time in seconds into the time left. With a server time of 1,000,000 ms, 1000 is
    // subtracted, so 1600 becomes 600. Negative values are left as they are.
    if (record->validUntil >= 0 && timeService) {
        record->validUntil -= toInt(roundHalfUp(timeService->currentServerTime() / 1000));
    }
    const auto handler = buildableImage->textureHandler();
    // The dummy shows the item's own texture only when that is ready; otherwise startBuildingLoop
    // picks a placeholder.
    if (handler && handler->isReady()) {
        startBuildingLoopInternal(record, buildableImage->getTexture());
    } else {
        startBuildingLoop(record);
    }
}

// Types other than buildings, flags included, get the decoration placeholder. Without a
// placeholder the loop still starts, with a null texture.
void EditModeController::startBuildingLoop(BuildableDTO* buildableDTO) {
    const bool building = buildableDTO->getObjTypeId() == ObjectType::BUILDING;
    const auto placeholder =
        contentResources->getBuildablePlaceholderVO(building ? ObjectType::BUILDING : ObjectType::DECORATION);
    startBuildingLoopInternal(buildableDTO, placeholder ? placeholder->texture() : nullptr);
}

void EditModeController::startBuildingLoopInternal(BuildableDTO* buildableDTO, zentile::GTexture* texture) {
    if (!_editMode) {
        throw std::logic_error("Not in edit mode!");
    }
    // Unlike selectBuildable, a second start is ignored here and the running loop goes on.
    if (_dummyBuildable) {
        return;
    }
    // An index beyond the last plane is ignored, so the dummy then lands on the plane selected
    // before. With no plane selected, no dummy is made.
    setSelectedPlane(buildableDTO->planeIndex);
    if (!_selectedBuildPlane) {
        return;
    }
    const bool isDay = !_stationVO || _stationVO->dayPartId() == "1";
    _dummyBuildable = make<DummyBuildable>(this, buildableDTO, texture, _selectedBuildPlane->planeScale, isDay);
    _dummyBuildable->onCompleteSignal().add(bound(this, &EditModeController::onDummyBuildableComplete));
    _selectedBuildPlane->addDummyBuildable(_dummyBuildable);
    // The rectangle holds the pointer position and then the touch offset, as in
    // moveSelectedBuildable, so a new item is aligned as if the pointer were at 0, 0 in the world.
    if (buildableDTO->getIsNew()) {
        _selectedBuildPlane->alignToGrid(_dummyBuildable, {0, 0, 0, 0});
    }
    // In the browser a new item follows the pointer at once, without a press on it first. In the
    // other cases movingDummy is not changed here.
    if (Config::IS_BROWSER() && buildableDTO->getIsNew()) {
        _buildableGUIController->updateBuildableUI(false, buildableDTO);
        movingDummy = true;
    } else {
        _buildableGUIController->updateBuildableUI(true, buildableDTO);
    }
    updateBuildableGUIPosition();
}

// Runs once for each dummy, as it unsubscribes itself. A dummy without a parent is not in the
// scene, so the panel is not moved to it.
void EditModeController::onDummyBuildableComplete(DummyBuildable* dummyBuildable) {
    dummyBuildable->onCompleteSignal().remove(bound(this, &EditModeController::onDummyBuildableComplete));
    if (dummyBuildable->node() && dummyBuildable->node()->parent()) {
        updateBuildableGUIPosition();
    }
}

// May be called with no dummy; the original is still handled. With the flag set the original comes
// back, otherwise its graphic is removed for good.
void EditModeController::finishBuildingLoop(bool restoreOriginalFlag, ProfitTooltipController* toolTip) {
    if (_dummyBuildable) {
        movingDummy = false;
        _buildableGUIController->updateBuildableUI(false, nullptr);
        if (_selectedBuildPlane) {
            _selectedBuildPlane->removeTemporaryBuildable(toolTip);
        }
        // The field is emptied before the dummy is disposed, so that code called during disposal
        // already sees the loop as ended.
        std::exchange(_dummyBuildable, nullptr)->dispose();
    }
    if (!restoreOriginalFlag) {
        destroyOriginal();
        return;
    }
    if (_selectedBuildPlaneOriginal && _selectedBuildableOriginal) {
        // Read first, because restoreOriginal clears the plane. An item picked up on plane 1 and
        // cancelled on plane 3 brings the selection back to plane 1.
        const int index = _selectedBuildPlaneOriginal->index;
        restoreOriginal();
        setSelectedPlane(index);
    }
}

// Needs a dummy and a selected plane. It only writes the place into the record and leaves the loop
// open; an invalid placement returns false with the record unchanged.
bool EditModeController::confirmBuildingLoop() {
    const auto record = _dummyBuildable->buildableDTO();
    if (!record->placementValid) {
        return false;
    }
    const std::string& type = record->getObjTypeId();
    const double x = _dummyBuildable->gridX();
    if (type == ObjectType::BUILDING) {
        // A building's position is stored in grid cells: 95 with a grid size of 30 gives 3.17,
        // stored as 3.
        record->x = toInt(roundHalfUp(x / _selectedBuildPlane->gridSize));
    } else if (type == ObjectType::DECORATION || type == ObjectType::FLAG) {
        // Stored as twice the unscaled position, which does not depend on the plane's scale: 30 on
        // a plane of scale 0.5 gives 120.
        record->x = toInt(roundHalfUp(2 * x / _selectedBuildPlane->planeScale));
    }
    record->planeIndex = _selectedBuildPlane->index;
    return true;
}

void EditModeController::placeBuilding() {
    _buildableGUIController->placeBuilding();
}

void EditModeController::updateMovingBuildableUI(bool moving) {
    // The panel gets the opposite of the moving flag, and a null record when there is no dummy.
    _buildableGUIController->updateMovingBuildableUI(!moving,
                                                     _dummyBuildable ? _dummyBuildable->buildableDTO() : nullptr);
    movingDummy = moving;
}

// One drag step: align the dummy, then either scroll the station or change the plane, not both.
void EditModeController::moveSelectedBuildable(double worldX, double worldY, double moveX, double moveY) {
    if (!_dummyBuildable || !_selectedBuildPlane) {
        return;
    }
    _touchNewOffsetPosition = {worldX, worldY, _touchOffsetPosition.x, _touchOffsetPosition.y};
    _selectedBuildPlane->alignToGrid(_dummyBuildable, _touchNewOffsetPosition);
    updateBuildableGUIPosition();

    const double half = StationViewConfig::STAGE_WIDTH * 0.5;
    const auto& camera = _stationView->cameraController();
    const double zoom = camera && camera->getCameraData() ? camera->getCameraData()->planeScale() : 1;
    if (std::abs(worldX) > half - MOVE_BORDER_WIDTH) {
        // The speed grows towards the edge and has the sign of the side. With a half width of 500,
        // a band of 80 and both scales 1, scrolling starts beyond 420, and at 450 the speed is 9.
        const double speed = worldX / half * zoom * _selectedBuildPlane->planeScale * 10;
        // Scrolls only while the pointer moves outwards, so dragging back from the edge does not
        // push the station further.
        if ((moveX < 0 && speed < 0) || (moveX > 0 && speed > 0)) {
            _stationView->movePlanes(-speed, 0);
            updateBuildableGUIPosition();
            return;
        }
    }
    const double lineY = _selectedBuildPlane->container()->localToWorld({0, 0}).y;
    const double distance = lineY - worldY;
    // The limit shrinks with the plane. At zoom 1 and scale 0.5 it is 32.5, so with the line at
    // 140 and the pointer at 100 the distance of 40 selects the next plane; a negative distance
    // selects the previous one.
    if (std::abs(distance) > zoom * NEXT_BUILDLINE_TRASHOLD * _selectedBuildPlane->planeScale) {
        if (distance < 0) {
            prevBuildline();
        } else {
            nextBuildline();
        }
        // The selected plane may be another one now, with its own scale, so the dummy is aligned
        // again to the same pointer position.
        _selectedBuildPlane->alignToGrid(_dummyBuildable, _touchNewOffsetPosition);
        updateBuildableGUIPosition();
    }
}

int EditModeController::recalculatePositionOnPlane(int position, const std::string& objectTypeId, double fromScale,
                                                   double toScale) {
    const double grid = StationViewConfig::BASE_GRID_SIZE;
    if (objectTypeId == ObjectType::BUILDING) {
        // Converts to a count of half grid cells on the old plane, then back to pixels on the new
        // one. With scales 0.5 and 1, position 100 becomes 200.
        return toInt(roundHalfUp(grid * toScale * 0.5 * (position / (grid * fromScale * 0.5))));
    }
    if (objectTypeId == ObjectType::DECORATION) {
        return toInt(roundHalfUp(position / fromScale * toScale));
    }
    return -1;
}

// Does nothing for an index outside the list, without a dummy, or when the plane does not take
// this type of item; the dummy then stays where it is.
void EditModeController::moveSelectedBuildableToBuildPlane(int newPlaneIndex) {
    const auto& planes = _stationView->getBuildplanes();
    if (newPlaneIndex < 0 || newPlaneIndex >= static_cast<int>(planes.size()) || !_dummyBuildable) {
        return;
    }
    const auto plane = planes[static_cast<std::size_t>(newPlaneIndex)];
    if (!plane->canPlaceObject(_dummyBuildable->getObjTypeId())) {
        return;
    }
    _selectedBuildPlane->removeTemporaryBuildable(nullptr);
    const int x = recalculatePositionOnPlane(_dummyBuildable->gridX(), _dummyBuildable->getObjTypeId(),
                                             _selectedBuildPlane->planeScale, plane->planeScale);
    plane->addDummyBuildable(_dummyBuildable);
    plane->setXForDummyBuildable(_dummyBuildable, x);
    updateBuildableGUIPosition();
    // Comes last, since the removal and the conversion above need _selectedBuildPlane to be the
    // old plane.
    changeSelectedPlane(newPlaneIndex);
}

// The result says that there is a next plane, not that the dummy moved: a plane that refuses the
// item still gives true.
bool EditModeController::nextBuildline() {
    if (_selectedPlaneIndex >= planesCount() - 1) {
        return false;
    }
    if (_dummyBuildable) {
        moveSelectedBuildableToBuildPlane(_selectedPlaneIndex + 1);
    } else {
        setSelectedPlane(_selectedPlaneIndex + 1);
    }
    return true;
}

// Returns false on plane 0 and also when nothing is selected, as the index is then -1.
bool EditModeController::prevBuildline() {
    if (_selectedPlaneIndex < 1) {
        return false;
    }
    if (_dummyBuildable) {
        moveSelectedBuildableToBuildPlane(_selectedPlaneIndex - 1);
    } else {
        setSelectedPlane(_selectedPlaneIndex - 1);
    }
    return true;
}

void EditModeController::storeOriginal(BuildPlane* buildPlane, IBuildableGraphic* buildable) {
    // Stored before the null test, so passing null clears an earlier original.
    _selectedBuildPlaneOriginal = buildPlane;
    _selectedBuildableOriginal = buildable;
    if (!buildPlane || !buildable) {
        return;
    }
    buildPlane->setBuildableVisibility(buildable, false);
    // Only buildings have their cells freed here; restoreOriginal fills them again under the same
    // condition, and the two have to stay matched.
    if (buildable->objectTypeId() == ObjectType::BUILDING) {
        buildPlane->gridsManager->deallocateGrids(buildable->buildable());
    }
}

void EditModeController::restoreOriginal() {
    if (!_selectedBuildPlaneOriginal || !_selectedBuildableOriginal) {
        return;
    }
    _selectedBuildPlaneOriginal->setBuildableVisibility(_selectedBuildableOriginal, true);
    if (_selectedBuildableOriginal->objectTypeId() == ObjectType::BUILDING) {
        _selectedBuildPlaneOriginal->gridsManager->allocateGrids(_selectedBuildableOriginal->buildable());
    }
    _selectedBuildPlaneOriginal = nullptr;
    _selectedBuildableOriginal = nullptr;
}

void EditModeController::destroyOriginal() {
    if (!_selectedBuildPlaneOriginal || !_selectedBuildableOriginal) {
        return;
    }
    // The grid cells are not touched, as storeOriginal has already freed those of a building.
    _selectedBuildPlaneOriginal->removeBuildableImage(_selectedBuildableOriginal, true);
    _selectedBuildPlaneOriginal = nullptr;
    _selectedBuildableOriginal = nullptr;
}

Ref<BuildableDTO> EditModeController::selectedBuildable() const {
    return _dummyBuildable ? _dummyBuildable->buildableDTO() : nullptr;
}

// Needs a selected plane, so it must not be called while the selected index is -1.
double EditModeController::getPlaneScale() const {
    return _selectedBuildPlane->planeScale;
}

void EditModeController::updateBuildableGUIPosition() {
    if (!_dummyBuildable || !_buildableGUIController || !_dummyBuildable->node()) {
        return;
    }
    // Bounds are taken relative to the scene root and then converted to UI units in the same way
    // as in startTouchingBuildable.
    _helperRect = _dummyBuildable->node()->getBounds(zentile::Zentile2D::getInstance()->root());
    _helperRect.x += StationViewConfig::STAGE_WIDTH * 0.5;
    _helperRect.y += StationViewConfig::STAGE_HEIGHT * 0.5;
    const double scale = deviceScale();
    _helperRect.x /= scale;
    _helperRect.y /= scale;
    _helperRect.width /= scale;
    _helperRect.height /= scale;
    _buildableGUIController->updatePositions(_helperRect);
}

void EditModeController::destroy() {
    if (const auto stage = ui::NativeStageWrapper::instance()) {
        stage->onResize.remove(bound(this, &EditModeController::onNativeStageResize));
    }
    if (_stationVO) {
        _stationVO->onSignal.remove(bound(this, &EditModeController::onStationChangedSignal));
    }
    if (_openEditModeController) {
        std::exchange(_openEditModeController, nullptr)->destroy();
    }
    if (_buildableGUIController) {
        const auto panel = std::exchange(_buildableGUIController, nullptr);
        panel->deinit();
        panel->destroy();
    }
    // Disposed directly and not through finishBuildingLoop, which needs the panel that has just
    // been destroyed.
    if (_dummyBuildable) {
        std::exchange(_dummyBuildable, nullptr)->dispose();
    }
    unbindAll();
}

} // namespace duzeva::game
