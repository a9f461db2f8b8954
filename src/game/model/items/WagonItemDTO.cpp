/*
 * Reads a wagon's values through its definition, which is cast once on construction.
 */
#include "game/model/items/WagonItemDTO.h"

#include "game/core/definitions/RecordCast.h"
#include "game/definitions/WagonDefinition.h"

namespace duzeva::game {

WagonItemDTO::WagonItemDTO(Definition* definition)
    : BaseItemDTO(definition), _wagonDefinition(recordAs<WagonDefinition>(definition)) {}

int WagonItemDTO::capacity() const {
    return _wagonDefinition->bonusPct();
}

// Asks the definition, not the label list, so it can be true before any label is added.
bool WagonItemDTO::hasTrainSet() const {
    return _wagonDefinition->hasTrainSet();
}

} // namespace duzeva::game
