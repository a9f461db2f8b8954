/*
 * Draws the water for the current weather and part of the day, and stretches it to fill the view
 * as the camera moves. draw() only picks and renders the sprites; setPosition() gives them their
 * size and place. A change of weather replaces the water node and keeps the container.
 */
#include "game/view/station/planes/WaterPlane.h"

#include "game/core/DayPart.h"
#include "game/core/StationViewConfig.h"
#include "game/core/WeatherType.h"
#include "game/definitions/scenery/DrawQueue.h"
#include "game/definitions/scenery/ThemeDefinition.h"
#include "game/view/station/planes/BackgroundPlane.h"
#include "zentile2d/components/renderable/GSprite.h"
#include "zentile2d/node/GNode.h"

#include <cmath>

namespace duzeva::game {

void WaterPlane::draw() {
    // weatherUpdated() calls this again with the container in place, so only the water is made
    // anew.
    if (!_container) {
        Plane::draw();
    }
    _water = make<zentile::GNode>();
    _container->addChild(_water);
    const std::string dayPart = dayPartId();
    const auto& plane = *_planeDefinition;
    // Rain matters by day only, since the night queue below overrides either choice.
    int queue = weatherId() == WeatherType::RAIN ? plane.drawQueueWaterRainIndex : plane.drawQueueWaterIndex;
    // The holiday night keeps the day's water, as the themes draw it.
    if (dayPart == DayPart::NIGHT || dayPart == DayPart::NIGHT_STAR_FALL) {
        queue = plane.drawQueueWaterNightIndex;
    }
    DrawQueue::renderDrawQueue(_themeAtlas, _water, queue);
}

void WaterPlane::weatherUpdated() {
    if (_water) {
        std::exchange(_water, nullptr)->dispose();
    }
    draw();
}

void WaterPlane::setPosition(double cameraX, double cameraY, double planeScale, bool discrete) {
    Plane::setPosition(cameraX, cameraY, planeScale, discrete);
    if (!_water) {
        return;
    }
    // Dividing by the scale turns stage units into plane units: at a scale of 0.5 half the stage
    // counts double. The scale must not be zero.
    _water->setX(StationViewConfig::STAGE_WIDTH / planeScale * 0.5 + camEdgeLeft);
    const double depth =
        _planeDefinition->waterY + std::abs(_container->y()) + StationViewConfig::BOTTOM_OFFSET / planeScale;
    // Slightly wider than the view: edges at 100 and 1100 give 1004.
    const double width = camEdgeRight - camEdgeLeft + 4;
    for (int index = 0; index < _water->childCount(); ++index) {
        const auto child = _water->getChildAt(index);
        if (const auto sprite = child->getComponent<zentile::GSprite>(); sprite && sprite->texture) {
            BackgroundPlane::sizeSprite(child, *sprite->texture, width, depth);
        }
        // Every child is moved, even one without a texture, which keeps its size. A depth of 100
        // gives y = 50.
        child->setY(depth * 0.5);
    }
}

} // namespace duzeva::game
