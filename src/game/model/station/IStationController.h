#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

class EditModeController;
class TrainPlaneSpecialTrainRide;

/// Runs the station scene, and keeps it on the station that the model says is current.
class IStationController : public virtual Object {
public:
    virtual void initialize() = 0;

    /// Builds the scene anew for the current station.
    virtual void stationChange() = 0;

    /// The plane on which the train of a special ride runs. Null outside such a ride.
    virtual Ref<TrainPlaneSpecialTrainRide> getTrainRideSpecialPlane() const = 0;
    virtual Ref<EditModeController> getEditModeController() const = 0;

    virtual void setStationVisible(bool value) = 0;
    /// Keeps the scene itself drawn while the station is not visible, so that a popup or a dialog over it dims it
    /// rather than blacks it out. Its tooltips, hints and controls stay hidden.
    virtual void setStationBehindOverlay(bool value) = 0;

    /// Whether the scene takes input.
    virtual void setStationEnabled(bool value) = 0;
};

} // namespace duzeva::game
