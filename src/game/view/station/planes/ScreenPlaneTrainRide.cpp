/*
 * Scrolls a strip of scenery leftwards past the train during a ride. `draw` lays out the sprites
 * and resets the leftmost one; `onFrame` turns the speed of the active ride's train into a shift,
 * then moves sprites that have left on the left to the far end. The container is left to the
 * camera, as only the environment's children are shifted.
 */
#include "game/view/station/planes/ScreenPlaneTrainRide.h"

#include "game/definitions/scenery/DrawQueue.h"
#include "game/definitions/scenery/StationViewRendererHelper.h"
#include "game/definitions/scenery/ThemeDefinition.h"
#include "game/model/specialride/ISpecialTrainRideModel.h"
#include "game/model/train/ITrainRideModel.h"
#include "game/model/train/TrainModel.h"
#include "game/view/station/IStationControllerViewDelegate.h"
#include "zentile2d/node/GNode.h"

namespace duzeva::game {

ScreenPlaneTrainRide::ScreenPlaneTrainRide(ThemeDefinitionPlane* planeDefinition, IStationVO* stationVO,
                                           ThemeAtlas* themeAtlas, ITrainRideModel* trainrideModel,
                                           ISpecialTrainRideModel* specialTrainRideModel)
    : Plane(planeDefinition, stationVO, themeAtlas),
      _trainrideModelDelegate(trainrideModel),
      _specialTrainRideModelDelegate(specialTrainRideModel) {}

void ScreenPlaneTrainRide::draw() {
    Plane::draw();
    _environment = make<zentile::GNode>();
    _container->addChild(_environment);
    // Sprite 0 is taken as the leftmost, so the queue must draw from left to right.
    _leftMostQuadId = 0;
    DrawQueue::renderDrawQueue(_themeAtlas, _environment, _planeDefinition->drawQueueOffset);
}

void ScreenPlaneTrainRide::onFrame(double delta) {
    const bool special = _stationController && _stationController->isSpecialTrainrideActive();
    // A special ride has its own train. If the chosen ride has no model or no train, the speed is
    // 0 and the scenery stands still.
    const auto train = special ? (_specialTrainRideModelDelegate ? _specialTrainRideModelDelegate->train() : nullptr)
                               : (_trainrideModelDelegate ? _trainrideModelDelegate->train() : nullptr);
    const double speed = train ? train->speed() : 0;
    // `delta` is in milliseconds and the speed in units a second: 500 ms at a speed of 200, with a
    // `speedX()` of 0.5 and a multiplier of 1, gives 50 units.
    const double dx = delta / 1000 * speed * speedX() * SPEED_MULTIPLIER;
    const int sprites = _environment->childCount();
    for (int index = 0; index < sprites; ++index) {
        StationViewRendererHelper::shiftPosition(_environment, index, -dx, 0);
    }
    // A theme without a tile width would never stop wrapping.
    const double tileWidth = _planeDefinition->planeWidth;
    if (sprites == 0 || !(tileWidth > 0)) {
        return;
    }
    // A long frame may push several sprites out at once, so the loop goes on to the next leftmost
    // one, but for one round at most.
    for (int wrapped = 0; wrapped < sprites; ++wrapped) {
        const double x = StationViewRendererHelper::getChildPosition(_environment, _leftMostQuadId).x;
        const double width = StationViewRendererHelper::getChildSize(_environment, _leftMostQuadId).x;
        // Only half the width is added, so the position counts as the sprite's middle. At x = -60
        // and 100 wide, the right edge is at -10 and the sprite moves on by `tileWidth`.
        if (!(x + width / 2 < 0)) {
            break;
        }
        StationViewRendererHelper::shiftPosition(_environment, _leftMostQuadId, tileWidth, 0);
        _leftMostQuadId = (_leftMostQuadId + 1) % sprites;
    }
}

} // namespace duzeva::game
