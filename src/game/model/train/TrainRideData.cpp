/*
 * Reads the loot totals of a ride out of the server's data and sets them back to zero.
 */
#include "game/model/train/TrainRideData.h"

#include "core/util/ReflectUtil.h"

namespace duzeva::game {

Ref<TrainRideData> TrainRideData::parseFromJSON(const Value& data) {
    const auto ride = make<TrainRideData>();
    ride->xpGained = core::ReflectUtil::getFloatField(data, "xp_gained");
    ride->goldGained = core::ReflectUtil::getFloatField(data, "gold_gained");
    ride->matGained = core::ReflectUtil::getFloatField(data, "mat_gained");
    return ride;
}

// Zeroes this object in place, so whoever holds it sees the change.
void TrainRideData::resetTrainRide() {
    xpGained = 0;
    goldGained = 0;
    matGained = 0;
}

} // namespace duzeva::game
