/*
 * Orders two listed items by their definitions: casts find the kind that both share, and the pair
 * goes to the StorageSorter rule for that kind. Wagons take one more step, since three of their
 * types have rules of their own. A negative result puts the first item ahead, a positive one the
 * second.
 */
#include "game/model/storage/StorageItemsComparator.h"

#include "game/core/definitions/Definition.h"
#include "game/definitions/BuildingDefinition.h"
#include "game/definitions/DecorationDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/definitions/WagonType.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/storage/StorageSorter.h"

namespace duzeva::game {
namespace {

int compareWagons(const WagonDefinition* a, const WagonDefinition* b) {
    const std::string& typeA = a->wagonType();
    const std::string& typeB = b->wagonType();
    if (typeA == WagonType::CARGO && typeB == WagonType::CARGO) {
        return StorageSorter::sortWagonsCargo(a, b);
    }
    if (typeA == WagonType::PASSENGER_AND_MAIL && typeB == WagonType::PASSENGER_AND_MAIL) {
        return StorageSorter::sortWagonsPeople(a, b);
    }
    if (typeA == WagonType::XP && typeB == WagonType::XP) {
        return StorageSorter::sortWagonsXp(a, b);
    }
    // Wagons of different types, or both of another type, share only this key: bonuses of 30 and
    // 50 give 20, so the second goes first. Equal bonuses give 0, as no id decides here.
    return b->totalBonus() - a->totalBonus();
}

} // namespace

int StorageItemsComparator::compare(const BaseItemDTO* item1, const BaseItemDTO* item2) {
    const Definition* a = item1->definition();
    const Definition* b = item2->definition();
    if (const auto locoA = as<LocomotiveDefinition>(a), locoB = as<LocomotiveDefinition>(b); locoA && locoB) {
        return StorageSorter::sortLoco(locoA, locoB);
    }
    if (const auto wagonA = as<WagonDefinition>(a), wagonB = as<WagonDefinition>(b); wagonA && wagonB) {
        return compareWagons(wagonA, wagonB);
    }
    if (const auto buildingA = as<BuildingDefinition>(a), buildingB = as<BuildingDefinition>(b);
        buildingA && buildingB) {
        return StorageSorter::sortBuildings(buildingA, buildingB);
    }
    if (const auto decorationA = as<DecorationDefinition>(a), decorationB = as<DecorationDefinition>(b);
        decorationA && decorationB) {
        return StorageSorter::sortDecorations(decorationA, decorationB);
    }
    // Reached when the two kinds differ or have no rule above; a stable sort then keeps the order
    // they came in.
    return 0;
}

} // namespace duzeva::game
