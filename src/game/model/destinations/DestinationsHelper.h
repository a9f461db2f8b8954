#pragma once

#include "runtime/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::game {

class CountdownDestinationDefinition;
class DestinationDefinition;
class DestinationItemDTO;
class IDestinationManager;
class IMaterialsModel;
class IPlayerModel;
class ITDestinationDefinition;
class TrainModel;

/// Finds destinations in the shared definitions, and works out what a train would earn at each.
struct DestinationsHelper {
    /// In table order. A level keeps out those that need a higher one, and a trip time other than 0 all of another.
    static std::vector<Ref<DestinationDefinition>> calculateDestinations(const std::string& locomotiveEraId,
                                                                         const std::string& cargoType,
                                                                         std::optional<int> playerLevel = {},
                                                                         int time = 0);

    /// Shortest trip first.
    static int sortDestinationDefinition(const DestinationDefinition* a, const DestinationDefinition* b);

    /// Whether the player has the destination's variant, and it is in season.
    static bool playerHasNonExpiredVariant(IPlayerModel* playerModel, const DestinationDefinition* def, double now);

    /// The cards of the destinations screen for one train.
    static std::vector<Ref<DestinationItemDTO>> getDestionationDTOList(IDestinationManager* destinationManager,
                                                                       IMaterialsModel* materialsModel,
                                                                       IPlayerModel* playerModel,
                                                                       const TrainModel* currentTrain);

    static Ref<DestinationItemDTO> createDTO(DestinationDefinition* destDef, const TrainModel* train, int dispatchXp,
                                             bool isLockedByMinLevel, IMaterialsModel* materialsModel);

    /// Each gives the first match, or null.
    static Ref<ITDestinationDefinition> getITDestination(const std::string& locomotiveEraId,
                                                         const std::string& cargoType);
    static Ref<DestinationDefinition> getSomeCountdownDestinationFor(const CountdownDestinationDefinition* definition);
    static Ref<DestinationDefinition> getDestinationById(const std::string& id);
};

} // namespace duzeva::game
