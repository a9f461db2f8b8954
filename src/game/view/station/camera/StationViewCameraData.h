#pragma once

#include "runtime/Object.h"

#include <limits>

namespace duzeva::game {

/// Where the camera of one station, or of a train ride, stands. Positions are in scene units.
class StationViewCameraData final : public virtual Object {
public:
    double planeScale() const { return _planeScale; }
    void setPlaneScale(double value) { _planeScale = value; }

    double maxCameraY = 0;
    double minCameraY = 0;
    /// NaN until the camera has been placed.
    double cameraX = std::numeric_limits<double>::quiet_NaN();
    double cameraY = 0;

private:
    double _planeScale = 1;
};

} // namespace duzeva::game
