/*
 * Moves and zooms the view of the station by changing a shared camera data object and telling the
 * delegate to apply it. Positions are kept in plane units, so screen distances are divided by the
 * scale. Zooming and dragging both end by clamping the position and applying it. The data object
 * must be set before anything that moves, zooms or limits the camera, as it is used without a null
 * check.
 */
#include "game/view/station/camera/StationViewCamera.h"

#include "game/core/Config.h"
#include "game/core/StationViewConfig.h"
#include "game/view/station/camera/StationViewCameraData.h"
#include "game/view/station/planes/Plane.h"

#include <algorithm>

namespace duzeva::game {

namespace {

constexpr double WORLD_WIDTH = StationViewConfig::WORLD_WIDTH;
// A browser window may be much wider than a phone, so it may not zoom out to the whole world.
constexpr double BROWSER_MIN_SCALE = 0.44;
constexpr double BROWSER_MAX_SCALE = 2;
// On a phone the stage is measured against a reference width of 1024 pixels.
constexpr double MOBILE_REFERENCE_WIDTH = 1024;
constexpr double MOBILE_ZOOM_RANGE = 4;

} // namespace

StationViewCamera::StationViewCamera(IStationViewDelegateCamera* stationViewDelegate)
    : _stationViewDelegate(stationViewDelegate) {}

// In a browser the limit is the scale at which the world just fills the stage, but at least 0.44.
// On a phone it follows the stage width: 1024 pixels give 0.5 and 2048 give 1, with maxima of 2
// and 4.
double StationViewCamera::minScale() {
    const double stageWidth = StationViewConfig::STAGE_WIDTH;
    if (Config::IS_BROWSER()) {
        return std::max(stageWidth / WORLD_WIDTH, BROWSER_MIN_SCALE);
    }
    return stageWidth / MOBILE_REFERENCE_WIDTH * 0.5;
}

double StationViewCamera::maxScale() {
    return Config::IS_BROWSER() ? BROWSER_MAX_SCALE : minScale() * MOBILE_ZOOM_RANGE;
}

// The scale is a factor on the current one, not a target: 1.5 at a plane scale of 1 asks for 1.5.
void StationViewCamera::zoom(double scale, const zentile::GPoint& point) {
    const double stageWidth = StationViewConfig::STAGE_WIDTH;
    const double oldScale = _cameraData->planeScale();
    const double target = oldScale * scale;
    double newScale = target;
    if (target > maxScale()) {
        newScale = maxScale();
    } else if (target < minScale()) {
        newScale = minScale();
    }
    // The shift below reduces to point.x * (1 / newScale - 1 / oldScale): going from 1 to 2 at x =
    // 200 moves the camera by -100. It uses the limited scale, so zooming on at a limit shifts
    // nothing.
    setPlaneScale(newScale);
    // Keeps the nearest plane's scenery under the point where it was.
    _cameraData->cameraX +=
        ((WORLD_WIDTH - stageWidth / oldScale) * 0.5 - (WORLD_WIDTH - stageWidth / newScale) * 0.5) *
        (point.x / (stageWidth * 0.5));
    cameraBorders();
    _stationViewDelegate->applyCamera();
}

void StationViewCamera::setCameraData(StationViewCameraData* cameraData) {
    _cameraData = cameraData;
}

// Only stored; the position obeys it from the next cameraBorders on.
void StationViewCamera::setMaxY(double value) {
    _cameraData->maxCameraY = value;
}

void StationViewCamera::setMinY(double value) {
    _cameraData->minCameraY = value;
}

// The horizontal limits lie evenly around 0 and widen as the view zooms in. If the world is 1000
// units wider than the visible part and the speed is 2, they are -250 and 250. A NaN position
// fails both comparisons and stays NaN.
void StationViewCamera::cameraBorders() {
    auto& data = *_cameraData;
    const double visibleWidth = StationViewConfig::STAGE_WIDTH / data.planeScale();
    const double left = (visibleWidth - WORLD_WIDTH) / Plane::MAX_SPEED_X * 0.5;
    const double right = (WORLD_WIDTH - visibleWidth) / Plane::MAX_SPEED_X * 0.5;
    if (data.cameraX <= left) {
        data.cameraX = left;
    } else if (data.cameraX >= right) {
        data.cameraX = right;
    }
    if (data.cameraY < data.minCameraY) {
        data.cameraY = data.minCameraY;
    } else if (data.cameraY > data.maxCameraY) {
        data.cameraY = data.maxCameraY;
    }
}

void StationViewCamera::movePlanes(double distanceX, double distanceY) {
    auto& data = *_cameraData;
    data.cameraX += distanceX / data.planeScale();
    data.cameraY += distanceY / data.planeScale();
    cameraBorders();
    _stationViewDelegate->applyCamera();
}

void StationViewCamera::setPlaneScale(double scale) {
    _cameraData->setPlaneScale(scale);
    _stationViewDelegate->applyCamera();
}

void StationViewCamera::updateRenderSettings(double stationWidthReal) {
    auto& data = *_cameraData;
    // NaN marks a camera that has not been placed yet; one that has a position keeps it.
    if (std::isnan(data.cameraX)) {
        data.cameraX = StationViewConfig::STAGE_WIDTH * 0.5 / data.planeScale() - stationWidthReal * 0.5 - 50;
    }
    _stationViewDelegate->applyCamera();
}

// Brings the current position back within the limits, for example after they changed; it does not
// return to a starting point.
void StationViewCamera::resetView() {
    cameraBorders();
    _stationViewDelegate->applyCamera();
}

} // namespace duzeva::game
