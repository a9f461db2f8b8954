#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

class TrainModel;

/// The special train ride, which ends with braking at a station. At most one runs at a time.
class ISpecialTrainRideModel : public virtual Object {
public:
    /// Null when no ride is set.
    virtual Ref<TrainModel> train() const = 0;
    virtual bool isActive() const = 0;
    /// The scenery of the ride's journey.
    virtual std::string themeId() const = 0;

    /// Marks the ride under way, once a train is set.
    virtual void startSpecialTrainRide() = 0;
    virtual void stopSpecialTrainRide() = 0;
    /// Starts a ride that may be entered, or resumed.
    virtual void enterSpecialTrainRide() = 0;

    /// Whether the station's pictures are ready for the ride.
    virtual bool resourcesReady() const = 0;
    virtual void setResourcesReady(bool value) = 0;
    /// Whether an interrupted ride is to go on.
    virtual bool resume() const = 0;
};

} // namespace duzeva::game
