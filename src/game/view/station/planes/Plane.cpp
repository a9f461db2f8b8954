/*
 * Holds what the scene's planes share: a container node, a parallax position worked out from the
 * camera, and the day part and weather to draw for. `init` draws first and then fits the plane to
 * the station's width, and `setPosition` needs the container that drawing made. `destroy` lets go
 * of that container, after which the plane must be drawn again before it can be placed.
 */
#include "game/view/station/planes/Plane.h"

#include "game/core/DayPart.h"
#include "game/core/StationViewConfig.h"
#include "game/core/WeatherType.h"
#include "game/definitions/scenery/ThemeAtlas.h"
#include "game/definitions/scenery/ThemeDefinition.h"
#include "game/model/station/IStationVO.h"
#include "game/view/station/IStationControllerViewDelegate.h"
#include "runtime/Number.h"
#include "zentile2d/node/GNode.h"

namespace duzeva::game {

Plane::Plane(ThemeDefinitionPlane* planeDefinition, IStationVO* stationVO, ThemeAtlas* themeAtlas)
    : _planeDefinition(planeDefinition), _themeAtlas(themeAtlas), _stationVO(stationVO) {
    setSpeedX(1);
    setSpeedY(1);
}

void Plane::setStationController(IStationControllerViewDelegate* stationController) {
    _stationController = stationController;
}

void Plane::draw() {
    _container = make<zentile::GNode>();
}

void Plane::init() {
    // The order matters: a subclass may shift nodes in `onStationWidthUpdate` that its `draw` has
    // only just made.
    draw();
    onStationWidthUpdate();
}

void Plane::setPosition(double cameraX, double cameraY, double planeScale, bool discrete) {
    const double shiftX = speedX() * cameraX;
    double x = defaultX + shiftX;
    // The vertical speed works in reverse: at 0.6 the plane ignores the camera's height, while at
    // 0.2 a `cameraY` of 100 moves it by 0.4 * 100 = 40.
    double y = defaultY + (MAX_SPEED_Y - speedY()) * cameraY;
    if (discrete) {
        // On whole pixels of the screen rather than whole units, so that a pan moves each plane by whole pixels at
        // any zoom: the kept picture then moves with it, as it lands on the same pixels, and nothing shimmers.
        x = roundHalfUp(x * planeScale) / planeScale;
        // At a scale of 2, a y of 10.3 is 20.6 pixels, which rounds to 21 and gives 10.5 units.
        y = roundHalfUp(y * planeScale) / planeScale;
    }
    const auto& node = container();
    node->setPosition(x, y);

    // Half the stage's width in scene units, so zooming in narrows the band: at a scale of 2 it is
    // a quarter of `STAGE_WIDTH`.
    const double halfView = StationViewConfig::STAGE_WIDTH / planeScale * 0.5;
    camEdgeLeft = StationViewConfig::WORLD_WIDTH * 0.5 - shiftX - halfView;
    camEdgeRight = StationViewConfig::WORLD_WIDTH * 0.5 - shiftX + halfView;
    camEdgeTop = StationViewConfig::STAGE_HEIGHT / planeScale + node->y();
    camEdgeBottom = node->y();
}

double Plane::setSpeedX(double value) {
    // Starts from the theme's figure and not from the current speed, so calling it twice with 2
    // doubles the speed once.
    _speedX = _planeDefinition->speedX * value;
    return _speedX;
}

double Plane::setSpeedY(double value) {
    _speedY = _planeDefinition->speedY * value;
    return _speedY;
}

double Plane::getHeight() const {
    return _planeDefinition->height * 0.5;
}

double Plane::getDistanceFromPrevious() const {
    return _planeDefinition->distanceFromPrevious * 0.5;
}

void Plane::destroy() {
    if (!_container) {
        return;
    }
    if (const auto parent = _container->parent()) {
        parent->removeChild(_container);
    }
    // The member is emptied before the node is disposed of, so a second `destroy` returns early
    // and `setVisible` does nothing.
    std::exchange(_container, nullptr)->dispose();
}

void Plane::setVisible(bool value) {
    if (_container) {
        _container->setVisible(value);
    }
}

std::string Plane::dayPartId() const {
    // The ride is tested before the station, so it hides the station's own day part. Without a
    // station the answer is also day.
    if (_stationController && _stationController->isInAnyTrainride()) {
        return DayPart::DAY;
    }
    return _stationVO ? _stationVO->dayPartId() : DayPart::DAY;
}

std::string Plane::weatherId() const {
    if (_stationController && _stationController->isInAnyTrainride()) {
        return WeatherType::SUN;
    }
    return _stationVO ? _stationVO->weatherId() : WeatherType::SUN;
}

} // namespace duzeva::game
