#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

class IExtensionsModel;
class IGameConfigurationService;
class TrainModel;

/// How fast a train drives in and out of a station: at its own pace, or quicker once the player owns the extension
/// for resending trains. Times are in seconds.
class TrainHelper final : public virtual Object {
public:
    static void describe(ClassBuilder<TrainHelper>& c);

    bool hasResendExtension() const;

    double boostSpeed(const TrainModel* train) const { return drive(train).speed; }
    double boostAccelerationTime(const TrainModel* train) const { return drive(train).accelerationTime; }
    double boostBrakeTime(const TrainModel* train) const { return drive(train).brakeTime; }
    /// The duration of the drive between the bounds in the train's render data.
    double boostArrivalTime(const TrainModel* train) const { return drive(train).arrivalTime; }
    double boostDepartureTime(const TrainModel* train) const { return drive(train).departureTime; }

    /// How a train drives between the bounds in its render data, the resend extension's boost taken into account.
    struct Drive {
        double speed = 0;
        double accelerationTime = 0;
        double brakeTime = 0;
        /// The durations of the drive in and of the drive out.
        double arrivalTime = 0;
        double departureTime = 0;
    };
    /// All five of the above, the extension looked up once for all of them, as a drive asks for them in every frame.
    Drive drive(const TrainModel* train) const;

    Ref<IExtensionsModel> extensionsModel;
    Ref<IGameConfigurationService> gameConfigurationService;

private:
    double configured(const std::string& property) const;
};

} // namespace duzeva::game
