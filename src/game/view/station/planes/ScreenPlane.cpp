/*
 * Draws still scenery from one queue into an environment node inside the plane's container, and
 * varies it by kind: cars passing in front, a sideways shift, or a slow float up and down. The
 * shifts and the float move only the environment, so they add to the camera's parallax on the
 * container instead of overwriting it. `draw` must come before `onStationWidthUpdate` and
 * `onFrame`, which use the nodes it makes.
 */
#include "game/view/station/planes/ScreenPlane.h"

#include "game/core/StationViewConfig.h"
#include "game/core/util/Equation.h"
#include "game/core/util/NumberUtils.h"
#include "game/definitions/scenery/DrawQueue.h"
#include "game/definitions/scenery/StationViewRendererHelper.h"
#include "game/definitions/scenery/ThemeDefinition.h"
#include "game/model/station/IStationVO.h"
#include "runtime/Number.h"
#include "runtime/Text.h"
#include "zentile2d/node/GNode.h"

#include <cmath>

namespace duzeva::game {

void ScreenPlane::draw() {
    Plane::draw();
    _environment = make<zentile::GNode>();
    _container->addChild(_environment);
    DrawQueue::renderDrawQueue(_themeAtlas, _environment, _planeDefinition->drawQueueOffset);
}

void ScreenPlaneRiverside::draw() {
    ScreenPlane::draw();
    _cars.clear();
    const auto& movables = _planeDefinition->movables;
    // Only the first movable supplies cars; without one the plane has none.
    if (!movables.empty()) {
        const auto& cars = *movables.front();
        _carStartX = cars.carStartX;
        _carEndX = cars.carEndX;
        DrawQueue::renderDrawQueueMovable(_themeAtlas, _container, _cars, cars.speed, _carStartX, cars.offsetY,
                                          cars.minDist, cars.maxDist, cars.wrapWidth, cars.drawQueueActorsOffset);
    }
    // Children are added in the order scenery, cars, foreground. `onFrame` finds a car by its
    // child index in `_container`, so nothing may be put in before the cars later.
    DrawQueue::renderDrawQueue(_themeAtlas, _container, _planeDefinition->drawQueueForegroundOffset);
}

void ScreenPlaneRiverside::onFrame(double delta) {
    for (auto& car : _cars) {
        car.x += car.speed * delta;
        if (car.x > _carEndX) {
            // Taking off the whole span keeps the overshoot: with a road from -100 to 900, a car
            // at 905 goes on from -95.
            car.x -= _carEndX - _carStartX;
        }
        StationViewRendererHelper::setPosition(_container, car.childIndex, car.x, car.y);
    }
}

void ScreenPlaneLondon::onStationWidthUpdate() {
    // A station 600 units below the maximum width shifts the scenery by 600 / 6 = 100. The plane
    // needs a station here, as `_stationVO` is read directly.
    _environment->setX((StationViewConfig::MAX_STATION_WIDTH - _stationVO->realWidth()) / double{OFFSET_DIVIDER});
}

ScreenPlaneOffseted::ScreenPlaneOffseted(ThemeDefinitionPlane* planeDefinition, IStationVO* stationVO,
                                         ThemeAtlas* themeAtlas)
    : ScreenPlane(planeDefinition, stationVO, themeAtlas), _offsetDivider(planeDefinition->offsetDevider) {}

void ScreenPlaneOffseted::onStationWidthUpdate() {
    // Without a usable divisor the scenery stays where it was drawn.
    if (!(_offsetDivider != 0) || std::isnan(_offsetDivider)) {
        return;
    }
    // Sets an absolute position from constants and the divisor, so repeated calls do not add up.
    _environment->setX((StationViewConfig::MAX_STATION_WIDTH - StationViewConfig::STAGE_WIDTH) / _offsetDivider);
}

void ScreenPlaneClockwork::draw() {
    ScreenPlane::draw();
    // A random start, in seconds, keeps several such planes from floating in step.
    _totalTime = NumberUtils::randomNumber(0, 1000);
    const auto parts = text::split(_planeDefinition->setting, ",");
    // A setting of "2,30" gives a speed of 2 and a change of 30. A part that is missing or does
    // not parse ends as NaN, which `onFrame` takes as a sign to leave the scenery alone.
    const auto speed = parts.size() >= 2 ? parseDouble(parts[0]) : std::nullopt;
    const auto change = parts.size() >= 2 ? parseDouble(parts[1]) : std::nullopt;
    // Without two numbers the scenery stays where it was drawn.
    _speed = speed.value_or(NOT_A_NUMBER);
    _change = change.value_or(NOT_A_NUMBER);
}

void ScreenPlaneClockwork::onFrame(double delta) {
    _totalTime += delta / 1000;
    if (std::isnan(_speed) || std::isnan(_change) || _speed == 0) {
        return;
    }
    // The absolute sine runs from 0 to 1 and back, and serves as the progress of the easing from 0
    // to `_change`. A full swing lasts pi * `_speed` seconds, about 6.3 for a speed of 2, so a
    // larger speed floats more slowly.
    _environment->setY(Equation::easeInOutQuad(std::abs(std::sin(_totalTime / _speed)), 0, _change, 1));
}

} // namespace duzeva::game
