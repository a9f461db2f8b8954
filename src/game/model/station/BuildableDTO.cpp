/*
 * Builds the item that the player places or moves, either from a buildable on the station or from
 * a definition, and works out where its copies stand. Both factories start with a valid placement.
 * Type, id and width are read through `definition`, which must be set before any of them is asked
 * for.
 */
#include "game/model/station/BuildableDTO.h"

#include "game/definitions/FlagDefinition.h"
#include "game/model/station/BuildableVO.h"
#include "runtime/Number.h"

namespace duzeva::game {

Ref<BuildableDTO> BuildableDTO::createFromBuildable(const BuildableVO* buildable) {
    const auto item = make<BuildableDTO>();
    item->definition = buildable->definition();
    item->id = buildable->id();
    item->x = buildable->x();
    item->planeIndex = buildable->planeIndex();
    // Other kinds keep the default `zOrder` of 0, and anything but a flag keeps a `validUntil` of
    // 0.
    if (as<DecorationVO>(buildable)) {
        item->zOrder = buildable->zOrder();
    } else if (const auto flag = as<FlagVO>(buildable)) {
        item->validUntil = flag->validUntil();
    }
    item->placementValid = true;
    return item;
}

Ref<BuildableDTO> BuildableDTO::createFromDefinition(BuildableDefinition* def, const std::string& priceId,
                                                     const std::string& giftKey, int selectedPlaneIndex, int amount) {
    const auto item = make<BuildableDTO>();
    item->definition = def;
    item->id = NEW_ID;
    item->priceId = priceId;
    item->giftKey = giftKey;
    item->amount = amount;
    // The type comes from `definition`, so this must follow its assignment. Other kinds, such as
    // flags, keep plane 0.
    if (item->getObjTypeId() == ObjectType::BUILDING) {
        // Buildings never stand on the platform.
        item->planeIndex = selectedPlaneIndex == 0 ? 1 : selectedPlaneIndex;
    } else if (item->getObjTypeId() == ObjectType::DECORATION) {
        item->planeIndex = selectedPlaneIndex;
    }
    const auto flag = as<FlagDefinition>(def);
    // -1 marks an item without a life time.
    item->validUntil = flag ? flag->lifeTime() : -1;
    item->placementValid = true;
    return item;
}

int BuildableDTO::getContentWidth() const {
    return definition->width();
}

const std::string& BuildableDTO::getObjTypeId() const {
    return definition->objectTypeId();
}

const std::string& BuildableDTO::getDefId() const {
    return definition->id();
}

std::vector<int> BuildableDTO::getPositions() const {
    const double width = getContentWidth();
    std::vector<int> positions;
    for (int copy = 0; copy < amount; ++copy) {
        // Neighbours are two widths apart because `x` counts half pixels. Three copies of width 10
        // around 0 give -20, 0 and 20; a single copy stays at `x`, and an amount of 0 gives an
        // empty list.
        positions.push_back(toInt(x + width * (2.0 * copy + 1 - amount)));
    }
    return positions;
}

} // namespace duzeva::game
