#pragma once

#include "game/model/train/TrainModel.h"

#include <set>

namespace duzeva::game {

/// The NPC trains in the order of their coming, at most one for each server id.
class NPCTrainsStorage {
public:
    /// False when a train of that server id is stored already.
    bool addTrain(TrainModel* train);
    void removeTrain(TrainModel* train);
    bool hasTrain(const TrainModel* train) const { return _index.contains(train->serverId()); }

    TrainList getTrainsInState(const std::string& state) const;
    int getTrainsInStateCount(const std::string& state) const;
    const TrainList& getTrains() const { return _trains; }

private:
    std::set<std::string> _index;
    TrainList _trains;
};

} // namespace duzeva::game
