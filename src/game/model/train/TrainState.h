#pragma once

#include <string>

namespace duzeva::game {

/// Where a train is in its trip. The server sends these texts.
struct TrainState {
    static constexpr const char* LOCAL_AT_STATION = "local_at_station";
    static constexpr const char* LOCAL_TO_DESTINATION = "local_to_destination";
    static constexpr const char* LOCAL_IN_DESTINATION = "local_in_destination";
    static constexpr const char* LOCAL_TO_STATION = "local_to_station";
    static constexpr const char* LOCAL_CANCELLED = "local_cancelled";

    static constexpr const char* IT_IDLE = "it_idle";
    static constexpr const char* IT_ON_THE_ROAD_CANCELLABLE = "it_on_the_road_cancellable";
    static constexpr const char* IT_ON_THE_ROAD = "it_on_the_road";

    static constexpr const char* DEPOT_IN_DEPOT = "depot_in_depot";

    /// A visitor that stands at the station with its load.
    static constexpr const char* NPC_FULL = "npc_full";
    /// A visitor that is away, or has been emptied.
    static constexpr const char* NPC_IDLE = "npc_idle";

    static constexpr const char* PROMO_ON_THE_ROAD = "promo_on_the_road";
    static constexpr const char* PROMO_IDLE = "promo_idle";

    /// Reads the server's two older names for `LOCAL_AT_STATION` as that, and leaves every other text alone.
    static std::string parseTrainState(const std::string& value);
};

/// The phase of a train's animation on a rail. Time moves a train's state on only while it is `IDLE`.
struct TrainSubState {
    static constexpr const char* IDLE = "IDLE";
    static constexpr const char* ARRIVING = "ARRIVING";
    static constexpr const char* DEPARTING = "DEPARTURING";
    static constexpr const char* PANTOGRAPH_UP = "PANTOGRAPH_UP";
    static constexpr const char* PANTOGRAPH_DOWN = "PANTOGRAPH_DOWN";
};

} // namespace duzeva::game
