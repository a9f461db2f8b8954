/*
 * Resolves the flag record once, at construction; the boost getters then dereference it directly,
 * which makes a flag definition a precondition for creating the object.
 */
#include "game/model/items/FlagItemDTO.h"

#include "game/core/definitions/RecordCast.h"
#include "game/definitions/FlagDefinition.h"

namespace duzeva::game {

FlagItemDTO::FlagItemDTO(Definition* definition)
    : BaseItemDTO(definition), _flagDefinition(recordAs<FlagDefinition>(definition)) {}

int FlagItemDTO::peopleBoostPct() const {
    return _flagDefinition->incomeIncrease();
}

int FlagItemDTO::capacityIncrease() const {
    return _flagDefinition->capacityIncrease();
}

int FlagItemDTO::lifeTime() const {
    return _flagDefinition->lifeTime();
}

} // namespace duzeva::game
