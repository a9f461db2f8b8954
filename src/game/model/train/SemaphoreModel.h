#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

class TrainModel;

/// Condenses all trains into the flags that the HUD's three signal lights are drawn from.
class SemaphoreModel final : public Object {
public:
    void compute(const std::vector<Ref<TrainModel>>& trains);

    bool hasLocalArrivingTrain() const { return _local.arriving; }

    /// A local train is home and waits for a rail.
    bool hasLocalPendingTrain() const { return _local.waiting; }
    bool hasLocalTrain() const { return _local.onRail; }

    bool hasNpcArrivingTrain() const { return _npc.arriving; }
    bool hasNpcLoadedTrain() const { return _npc.onRail; }

    /// These two are about the friends' international trains.
    bool hasItArrivingTrain() const { return _friendIt.arriving; }
    bool hasItLoadedTrain() const { return _friendIt.onRail; }

    /// One of the player's own international trains could be sent.
    bool hasItIdleTrain() const { return _hasItIdleTrain; }

private:
    /// What the trains of one kind are doing at the station.
    struct Light {
        void add(const TrainModel& train);

        bool arriving = false;
        bool waiting = false;
        bool onRail = false;
    };

    Light _local;
    Light _npc;
    Light _friendIt;
    bool _hasItIdleTrain = false;
};

} // namespace duzeva::game
