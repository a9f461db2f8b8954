/*
 * Lays out one build line: its scale, the station's borders within the world, the scenery, and a
 * stack of holder nodes for what will stand there. draw has to run first, since it makes the
 * holders and texture groups that other methods reach into. A new station width tears the drawing
 * down through destroy and builds it again with empty holders. Derived lines put in their own
 * scenery through renderEnvironment, which draw calls, and two of them move metros or cars each
 * frame.
 */
#include "game/view/station/planes/BuildPlane.h"

#include "game/core/ObjectType.h"
#include "game/core/StationViewConfig.h"
#include "game/definitions/scenery/DrawQueue.h"
#include "game/definitions/scenery/StationViewRendererHelper.h"
#include "game/definitions/scenery/ThemeDefinition.h"
#include "game/model/station/IStationVO.h"
#include "game/view/edit/GridRenderer.h"
#include "game/view/edit/GridsManager.h"
#include "game/view/station/balloons/Balloon.h"
#include "game/view/station/balloons/Chest.h"
#include "game/view/station/spritesheet/SpriteSheetManager.h"
#include "game/view/station/spritesheet/TextureGroupHandler.h"
#include "runtime/Number.h"
#include "zentile2d/node/GNode.h"

namespace duzeva::game {

using zentile::GNode;

namespace {

constexpr int WORLD_WIDTH = StationViewConfig::WORLD_WIDTH;
// At most one car for each of these units of a metropolis line.
constexpr int CAR_SPACING = 200;

} // namespace

double BuildPlane::getBuildingScale(int index) {
    switch (index) {
    case 2:
        return 0.8;
    case 3:
        return 0.7;
    case 4:
        return 0.6;
    case 5:
        return 0.5;
    default:
        return 1;
    }
}

BuildPlane::BuildPlane(ThemeDefinitionPlane* planeDefinition, IStationVO* stationVO, ThemeAtlas* themeAtlas, int index)
    : Plane(planeDefinition, stationVO, themeAtlas), index(index), gridsManager(make<GridsManager>()) {}

void BuildPlane::init() {
    draw();
}

void BuildPlane::draw() {
    Plane::draw();
    planeScale = getBuildingScale(index);
    _scaledStationWidth = roundToInt(planeScale * _stationVO->realWidth());
    // The right border is added up from the left one, so the two lie exactly _scaledStationWidth
    // apart even when the halved margin was cut to a whole number.
    _leftBorder = (WORLD_WIDTH - _scaledStationWidth) / 2;
    _rightBorder = _leftBorder + _scaledStationWidth;

    _environment = make<GNode>();
    _container->addChild(_environment);
    renderEnvironment();
    gridSize = roundToInt(planeScale * StationViewConfig::BASE_GRID_SIZE * 0.5);

    // Appended back to front: scenery, buildings, the dragged building, decorations, flags, balloons and chests, the
    // dragged decoration, grids.
    const auto holder = [this](double x) {
        const auto node = make<GNode>();
        node->setX(x);
        _container->addChild(node);
        return node;
    };
    constexpr double CENTRE = WORLD_WIDTH / 2.0;
    _buildingHolder = holder(CENTRE);
    _dummyBuildingHolder = holder(CENTRE);
    _decorationHolder = holder(CENTRE);
    if (isPeron()) {
        _balloons.clear();
        _chests.clear();
        _flagsHolder = holder(CENTRE);
        // Balloons and chests get world x values, such as _leftBorder, so their holder sits at 0;
        // the centred holders count x from the middle of the station.
        _balloonAndChestHolder = holder(0);
    }
    _dummyDecorationHolder = holder(CENTRE);
    _gridsHolder = holder(CENTRE);

    _gridGraphics = make<GridRenderer>(planeScale);
    _gridGraphics->setVisible(false);
    _gridGraphics->setX(-_scaledStationWidth / 2.0);
    _gridsHolder->addChild(_gridGraphics);
    createBuildables();
    gridsManager->gridsCount = gridsCount;
}

void BuildPlane::createBuildables() {
    auto& sheets = SpriteSheetManager::instance();
    _buildingsTextureGroupHandler = sheets.getTextureGroup(index);
    _decorationsTextureGroupHandler = sheets.getTextureGroup(index);
    _buildingsTextureGroupHandler->onRedrawSignal().add(bound(this, &BuildPlane::onBuildingsRedraw));
    _decorationsTextureGroupHandler->onRedrawSignal().add(bound(this, &BuildPlane::onDecorationsRedraw));
}

// onBalloonDisposed erases from _balloons and can run during this loop, so the loop goes over what
// _balloonWalks hands out and not over the list itself.
void BuildPlane::onFrame(double delta) {
    // A balloon whose life ends in its frame leaves the list.
    for (const auto& balloon : _balloonWalks.take(_balloons)) {
        balloon->onFrame(delta);
    }
}

void BuildPlane::renderEnvironment() {
    renderStationScenery();
}

void BuildPlane::renderStationScenery() {
    const auto& plane = *_planeDefinition;
    DrawQueue::renderDrawQueueWithConstrain(_themeAtlas, _environment, _leftBorder, _scaledStationWidth,
                                            plane.drawQueueBuildableOffset);
    DrawQueue::renderDrawQueueWithConstrain(_themeAtlas, _environment, _rightBorder, _leftBorder,
                                            plane.drawQueueRightBorderOffset);
    // The left border's queue is laid out leftwards, so it starts at the station's edge too.
    DrawQueue::renderDrawQueueWithConstrain(_themeAtlas, _environment, _leftBorder, _leftBorder,
                                            plane.drawQueueLeftBorderOffset);
}

void BuildPlane::onStationWidthUpdate() {
    // The place among the siblings is read before destroy, while the old container still hangs
    // there. Without a parent the position is -1 and goes unused.
    const auto parent = _container ? _container->parent() : nullptr;
    const int position = parent ? parent->getChildIndex(_container) : -1;
    destroy();
    init();
    if (parent) {
        parent->addChildAt(_container, position);
    }
}

void BuildPlane::destroy() {
    // Runs while the holders still exist, because it finds the graphics to dispose by walking
    // their children.
    disposeBuildables();
    // The list is emptied and the callback taken off before each dispose, so onBalloonDisposed
    // does not run back into a list being torn down.
    for (const auto& balloon : std::exchange(_balloons, {})) {
        balloon->onDisposedSignal().remove(bound(this, &BuildPlane::onBalloonDisposed));
        balloon->dispose();
    }
    for (const auto& chest : std::exchange(_chests, {})) {
        chest->dispose();
    }
    // Setting the members to null matters later: methods such as setBuildableVisibility and
    // removeTemporaryBuildable test a holder for null to know that the drawing is gone.
    for (auto* node : {&_environment, &_gridsHolder, &_buildingHolder, &_dummyBuildingHolder, &_decorationHolder,
                       &_flagsHolder, &_balloonAndChestHolder, &_dummyDecorationHolder}) {
        if (*node) {
            std::exchange(*node, nullptr)->dispose();
        }
    }
    Plane::destroy();
}

bool BuildPlane::canPlaceObject(const std::string& objectTypeId) const {
    if (objectTypeId == ObjectType::BUILDING) {
        return !isPeron();
    }
    if (objectTypeId == ObjectType::FLAG) {
        return isPeron();
    }
    return true;
}

void BuildPlane::showBuildables(bool buildingsVisible, bool decorationsAndFlagsVisible) {
    _buildingHolder->setVisible(buildingsVisible);
    _decorationHolder->setVisible(decorationsAndFlagsVisible);
    if (_flagsHolder) {
        _flagsHolder->setVisible(decorationsAndFlagsVisible);
    }
}

// The colour is also kept for later, as addBuildable applies it to graphics that join the line
// after this call.
void BuildPlane::setTintColor(int color) {
    if (color == _tintColor) {
        return;
    }
    _tintColor = color;
    for (const auto& holder : {_buildingHolder, _decorationHolder}) {
        for (int child = 0; child < holder->childCount(); ++child) {
            holder->getChildAt(child)->setColor(color);
        }
    }
}

void BuildPlaneDestination::renderEnvironment() {
    DrawQueue::renderDrawQueue(_themeAtlas, _environment, _planeDefinition->drawQueue);
}

void BuildPlaneLondon::renderEnvironment() {
    const auto& plane = *_planeDefinition;
    // Widens the background equally on both sides: a left border of 300, a width of 800 and 50 for
    // sides cover 250 to 1150.
    const int sides = plane.drawQueueBackgroundSideAddonOffset;
    DrawQueue::renderDrawQueueWithConstrain(_themeAtlas, _environment, _leftBorder - sides,
                                            _scaledStationWidth + 2 * sides, plane.drawQueueBackgroundOffset);
    _metroPool.clear();
    DrawQueue::renderDrawQueueShips(_themeAtlas, _environment, _metroPool, plane.drawQueueMetroSpeed, 0, 0,
                                    plane.drawQueueMetroOffsetY, 0, 0, plane.drawQueueMetroOffset);
    renderStationScenery();
}

void BuildPlaneLondon::onFrame(double delta) {
    for (auto& metro : _metroPool) {
        metro.updateShipPosition(_environment, delta, _planeDefinition->drawQueueMetroWrapWidth);
    }
}

void BuildPlaneMetropolis::renderEnvironment() {
    const auto& plane = *_planeDefinition;
    DrawQueue::renderDrawQueueWithConstrain(_themeAtlas, _environment, _leftBorder, _scaledStationWidth,
                                            plane.drawQueueBackgroundOffset);
    _carPool.clear();
    // The car limit is a whole division, passed for each movable: a station of 700 units gives 3,
    // one under 200 gives 0.
    for (const auto& movable : plane.movables) {
        DrawQueue::renderDrawQueueMovable(_themeAtlas, _environment, _carPool, movable->speed, _leftBorder,
                                          movable->offsetY, movable->minDist, movable->maxDist, movable->wrapWidth,
                                          movable->drawQueueActorsOffset, _scaledStationWidth / CAR_SPACING);
    }
    renderStationScenery();
}

void BuildPlaneMetropolis::onFrame(double delta) {
    for (auto& car : _carPool) {
        // Speed is a divisor, so a larger value means a slower car: a delta of 20 moves it by 2
        // units at speed 0.01 and by 1 unit at 0.02.
        car.x += delta / car.speed / 1000;
        double left = _leftBorder;
        double right = _rightBorder;
        // wrapWidth is half the span: 600 lets the car run 600 units to either side of the world's
        // centre. Zero or less keeps it to the station's borders.
        if (car.wrapWidth > 0) {
            left = WORLD_WIDTH / 2.0 - car.wrapWidth;
            right = WORLD_WIDTH / 2.0 + car.wrapWidth;
        }
        // The overshoot is carried over, so no distance is lost at the jump. With borders 100 and
        // 900 and a width of 60, a car at 905 goes to 45; one driving left at 95 goes to 895.
        if (car.speed > 0 && car.x > right) {
            car.x = left - car.width + (car.x - right);
        } else if (car.speed <= 0 && car.x < left) {
            car.x = right - (left - car.x);
        }
        StationViewRendererHelper::setPosition(_environment, car.childIndex, car.x, car.y);
    }
}

} // namespace duzeva::game
