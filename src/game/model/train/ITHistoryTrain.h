#pragma once

#include "runtime/Object.h"
#include "runtime/Value.h"

namespace duzeva::game {

class LocomotiveDefinition;
class MaterialsAndXpLoad;
class WagonDefinition;

/// An international train that once called at the player's station, and what it brought. `TrainParser` reads it.
class ITHistoryTrain final : public Object {
public:
    std::string locoDefId;
    bool senderIsContractor = false;
    std::string senderId;
    double arrivalSec = 0;

    /// Null when the locomotive is unknown.
    Ref<LocomotiveDefinition> locoDef;
    Ref<MaterialsAndXpLoad> totalLoad;
    std::vector<Ref<WagonDefinition>> wagonDefs;
};

} // namespace duzeva::game
