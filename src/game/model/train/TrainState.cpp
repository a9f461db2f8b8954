/*
 * Maps the two older texts for a train at its station onto the current one.
 */
#include "game/model/train/TrainState.h"

namespace duzeva::game {

std::string TrainState::parseTrainState(const std::string& value) {
    const bool isOlderName = value == "local_at_station_full" || value == "local_at_station_empty";
    return isOlderName ? LOCAL_AT_STATION : value;
}

} // namespace duzeva::game
