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

    double boostSpeed(const TrainModel* train) const;
    double boostAccelerationTime(const TrainModel* train) const;
    double boostBrakeTime(const TrainModel* train) const;

    /// The duration of the drive between the bounds in the train's render data.
    double boostArrivalTime(const TrainModel* train) const;
    double boostDepartureTime(const TrainModel* train) const;

    Ref<IExtensionsModel> extensionsModel;
    Ref<IGameConfigurationService> gameConfigurationService;

private:
    double configured(const std::string& property) const;
    double timeAtFullSpeed(const TrainModel* train) const;
};

} // namespace duzeva::game
