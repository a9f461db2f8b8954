#pragma once

#include "core/context/DispatcherEvent.h"

#include <string>

namespace duzeva::game {

class MaterialsAndXpLoad;

/// A special train ride begins, or is taken up again.
class SpecialTrainRideStartEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* START = "SpecialTrainRideStartEvent.START";

    SpecialTrainRideStartEvent(std::string_view type, std::string journeyId, std::string trainId, bool notifyServer)
        : DispatcherEvent(type),
          journeyId(std::move(journeyId)),
          trainId(std::move(trainId)),
          notifyServer(notifyServer) {}

    std::string journeyId;
    /// The train's server id.
    std::string trainId;
    bool notifyServer;
};

/// The player gave up the ride.
class SpecialTrainRideCancelEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* CANCEL = "SpecialTrainRideCancelEvent.CANCEL";

    using DispatcherEvent::DispatcherEvent;
};

/// How well the player braked at one station of the ride.
class SpecialTrainRideProgressEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* PROGRESS = "SpecialTrainRideProgressEvent.PROGRESS";

    SpecialTrainRideProgressEvent(std::string_view type, int percentage, std::string stationId)
        : DispatcherEvent(type), percentage(percentage), stationId(std::move(stationId)) {}

    int percentage;
    std::string stationId;
};

/// The ride is over: asks the server for its rewards.
class SpecialTrainRideGetRewardsEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* GET_REWARDS = "SpecialTrainRideGetRewardsEvent.GET_REWARDS";

    using DispatcherEvent::DispatcherEvent;
};

/// The player takes the ride's reward.
class SpecialTrainRideFinishEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* FINISH = "SpecialTrainRideFinishEvent.FINISH";

    SpecialTrainRideFinishEvent(Ref<MaterialsAndXpLoad> profit, bool isFromVideoReward)
        : DispatcherEvent(FINISH), profit(std::move(profit)), isFromVideoReward(isFromVideoReward) {}

    /// May be null.
    Ref<MaterialsAndXpLoad> profit;
    bool isFromVideoReward;
};

/// The state of the ride has changed.
class SpecialTrainRideUpdateEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* UPDATE = "SpecialTrainRideUpdateEvent.UPDATE";

    using DispatcherEvent::DispatcherEvent;
};

/// Asks the station scene to leave the ride.
class SpecialTrainRideUIEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* REQUESTED_CLOSE_SPECIAL_TRAIN_RIDE =
        "SpecialTrainRideUIEvent.REQUESTED_CLOSE_SPECIAL_TRAIN_RIDE";

    using DispatcherEvent::DispatcherEvent;
};

} // namespace duzeva::game
