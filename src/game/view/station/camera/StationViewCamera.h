#pragma once

#include "runtime/Object.h"
#include "zentile2d/geom/GPoint.h"

namespace duzeva::game {

class StationViewCameraData;

/// Lays the camera's state onto the planes; the station view implements it.
class IStationViewDelegateCamera : public virtual Object {
public:
    virtual void applyCamera() = 0;
};

/// Pans and zooms over the planes, within limits that follow the stage and the planes. It never touches a plane: it
/// changes its state and asks the view to apply it. Every operation but `setCameraData` needs a state.
class StationViewCamera final : public virtual Object {
public:
    explicit StationViewCamera(IStationViewDelegateCamera* stationViewDelegate);

    /// Multiplies the zoom by `scale`, within the limits, keeping the scenery under `point` (stage pixels from the
    /// view's origin) where it was horizontally.
    void zoom(double scale, const zentile::GPoint& point);
    const Ref<StationViewCameraData>& getCameraData() const { return _cameraData; }
    void setCameraData(StationViewCameraData* cameraData);
    /// Neither clamps nor applies.
    void setMaxY(double value);
    void setMinY(double value);
    /// Clamps the state to the world and the vertical limits, and applies nothing.
    void cameraBorders();
    /// By a distance in stage pixels.
    void movePlanes(double distanceX, double distanceY);
    void setPlaneScale(double scale);
    /// Places a camera that has no position yet, then applies.
    void updateRenderSettings(double stationWidthReal);
    void resetView();

    /// The zoom limits for the current stage.
    static double minScale();
    static double maxScale();

private:
    // The view owns its camera, so the camera only points back.
    Weak<IStationViewDelegateCamera> _stationViewDelegate;
    Ref<StationViewCameraData> _cameraData;
};

} // namespace duzeva::game
