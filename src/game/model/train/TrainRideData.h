#pragma once

#include "runtime/Object.h"
#include "runtime/Value.h"

namespace duzeva::game {

/// The loot that the player has collected on the current leg of a local train's trip.
class TrainRideData final : public Object {
public:
    /// Reads the three amounts from the server's object of the train.
    static Ref<TrainRideData> parseFromJSON(const Value& data);

    void resetTrainRide();

    double xpGained = 0;
    double goldGained = 0;
    double matGained = 0;
};

} // namespace duzeva::game
