#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

class DestinationDefinition;
class MaterialsAndXpLoad;

/// One card of the destinations screen: a destination, and what a train would earn there.
class DestinationItemDTO final : public Object {
public:
    explicit DestinationItemDTO(Ref<DestinationDefinition> definition) : definition(std::move(definition)) {}

    std::string destinationId() const;

    Ref<DestinationDefinition> definition;
    /// Null when the destination is locked.
    Ref<MaterialsAndXpLoad> profit;
    /// The load's experience and the locomotive's own.
    int experienceProfit = 0;
    bool isLockedByMinLevel = false;
    /// What the train carries.
    std::string cargoType;
};

} // namespace duzeva::game
