#include "game/model/items/LocoItemDTO.h"

#include "game/definitions/LocomotiveDefinition.h"

namespace duzeva::game {

LocoItemDTO::LocoItemDTO(Definition* definition)
    : BaseItemDTO(definition), _locoDefinition(as<LocomotiveDefinition>(definition)) {}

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
