/*
 * Keeps the trains in a list in the order they were added, beside a set of their server ids that
 * answers membership without a walk. Both must change together.
 */
#include "game/model/train/NPCTrainsStorage.h"

#include <algorithm>

namespace duzeva::game {

bool NPCTrainsStorage::addTrain(TrainModel* train) {
    const bool isNew = _index.insert(train->serverId()).second;
    if (isNew) {
        _trains.emplace_back(train);
    }
    return isNew;
}

void NPCTrainsStorage::removeTrain(TrainModel* train) {
    // Pass the stored object itself: the set goes by id, the list by pointer.
    _index.erase(train->serverId());
    std::erase(_trains, train);
}

TrainList NPCTrainsStorage::getTrainsInState(const std::string& state) const {
    TrainList trains = _trains;
    std::erase_if(trains, [&](const TrainModel* train) { return train->state() != state; });
    return trains;
}

int NPCTrainsStorage::getTrainsInStateCount(const std::string& state) const {
    return static_cast<int>(std::ranges::count(_trains, state, &TrainModel::state));
}

} // namespace duzeva::game
