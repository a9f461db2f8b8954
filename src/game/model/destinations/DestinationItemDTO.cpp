/*
 * Reads the id through the definition, which must not be null.
 */
#include "game/model/destinations/DestinationItemDTO.h"

#include "game/definitions/DestinationDefinition.h"

namespace duzeva::game {

std::string DestinationItemDTO::destinationId() const {
    return definition->id();
}

} // namespace duzeva::game
