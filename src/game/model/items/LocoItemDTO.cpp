/*
 * Keeps no copies of the locomotive's figures: the constructor casts the definition once to its
 * locomotive type, and the getters read through that typed reference on every call.
 */
#include "game/model/items/LocoItemDTO.h"

#include "game/core/definitions/RecordCast.h"
#include "game/definitions/LocomotiveDefinition.h"

namespace duzeva::game {

LocoItemDTO::LocoItemDTO(Definition* definition)
    : BaseItemDTO(definition), _locoDefinition(recordAs<LocomotiveDefinition>(definition)) {}

int LocoItemDTO::powerValue() const {
    return _locoDefinition->power();
}

int LocoItemDTO::taxValue() const {
    return _locoDefinition->dispatchTax();
}

int LocoItemDTO::locoDispatchXP() const {
    return _locoDefinition->dispatchXp();
}

} // namespace duzeva::game
