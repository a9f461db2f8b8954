/*
 * Casts the item's definition to a building afresh in each getter, keeping no copy of it, and
 * answers 0 or false when that cast yields null, so callers need not tell the two kinds of item
 * apart first.
 */
#include "game/model/items/BuildingItemDTO.h"

#include "game/definitions/BuildingDefinition.h"

namespace duzeva::game {
namespace {

const BuildingDefinition* buildingOf(const BaseItemDTO& dto) {
    return as<BuildingDefinition>(dto.definition());
}

} // namespace

int BuildingItemDTO::generatingPeoplePerHour() const {
    const BuildingDefinition* building = buildingOf(*this);
    return building ? building->generatingPeoplePerHour() : 0;
}

int BuildingItemDTO::gridSize() const {
    const BuildingDefinition* building = buildingOf(*this);
    return building ? building->contentWidth() : 0;
}

bool BuildingItemDTO::hasSpecialAbility() const {
    const BuildingDefinition* building = buildingOf(*this);
    return building && building->hasSpecialAbility();
}

} // namespace duzeva::game
