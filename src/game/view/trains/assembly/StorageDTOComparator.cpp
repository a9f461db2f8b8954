/*
 * Orders two storage entries by first choosing a rule from their object and wagon types, then
 * comparing key after key until one differs. Each rule ends with the id, so two entries of one
 * kind tie only when their ids are equal too. The comparison reads nothing but the entries and
 * keeps no state.
 */
#include "game/view/trains/assembly/StorageDTOComparator.h"

#include "game/core/ObjectType.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonType.h"
#include "game/model/storage/StorageSorter.h"
#include "game/view/trains/assembly/IStorageItemDTO.h"
#include "runtime/Text.h"

namespace duzeva::game {
namespace {

/// Negative when `a` is greater, so that the greater comes first.
template <class T>
int descending(const T& a, const T& b) {
    // The greater value gives -1: 5 against 3 is -1, 3 against 5 is 1, equal values are 0 and let
    // the next key decide.
    return a > b ? -1 : (a < b ? 1 : 0);
}

int idDescending(const IStorageItemDTO* a, const IStorageItemDTO* b) {
    // The minus turns the ascending text order around, so "9" comes before "10".
    return -text::compareUtf16(a->defId(), b->defId());
}

int byTotalBonusThenId(const IStorageItemDTO* a, const IStorageItemDTO* b) {
    if (const int order = descending(a->totalBonus(), b->totalBonus())) {
        return order;
    }
    return idDescending(a, b);
}

} // namespace

int StorageDTOComparator::compare(const IStorageItemDTO* a, const IStorageItemDTO* b) {
    const std::string typeA = a->objectTypeId();
    const std::string typeB = b->objectTypeId();
    if (typeA == ObjectType::LOCOMOTIVE && typeB == ObjectType::LOCOMOTIVE) {
        return sortLoco(a, b);
    }
    // A mixed pair, or an entry with no definition and so an empty type, has no order of its own;
    // 0 leaves the two as the stable sort found them.
    if (typeA != ObjectType::WAGON || typeB != ObjectType::WAGON) {
        return 0;
    }
    const std::string wagonA = a->wagonType();
    const std::string wagonB = b->wagonType();
    if (wagonA == WagonType::CARGO && wagonB == WagonType::CARGO) {
        return sortGoods(a, b);
    }
    if (wagonA == WagonType::PASSENGER_AND_MAIL && wagonB == WagonType::PASSENGER_AND_MAIL) {
        return sortPeople(a, b);
    }
    if (wagonA == WagonType::XP && wagonB == WagonType::XP) {
        return sortXp(a, b);
    }
    // Also reached by two wagons of the same type when that type is none of the three above.
    return sortSets(a, b);
}

int StorageDTOComparator::sortLoco(const IStorageItemDTO* a, const IStorageItemDTO* b) {
    if (const int order = descending(StorageSorter::getPower(a->locoDef()), StorageSorter::getPower(b->locoDef()))) {
        return order;
    }
    // The minus makes the lower tax come first: with 2 against 5, `descending` gives 1 and the
    // result is -1.
    if (const int order = -descending(a->tax(), b->tax())) {
        return order;
    }
    return idDescending(a, b);
}

int StorageDTOComparator::sortGoods(const IStorageItemDTO* a, const IStorageItemDTO* b) {
    return byTotalBonusThenId(a, b);
}

int StorageDTOComparator::sortPeople(const IStorageItemDTO* a, const IStorageItemDTO* b) {
    return byTotalBonusThenId(a, b);
}

int StorageDTOComparator::sortXp(const IStorageItemDTO* a, const IStorageItemDTO* b) {
    if (const int order = descending(a->bonus(), b->bonus())) {
        return order;
    }
    return idDescending(a, b);
}

int StorageDTOComparator::sortSets(const IStorageItemDTO* a, const IStorageItemDTO* b) {
    if (const int order = text::compareUtf16(a->objectTypeId(), b->objectTypeId())) {
        return order;
    }
    if (const int order = descending(a->totalBonus(), b->totalBonus())) {
        return order;
    }
    if (const int order = descending(a->bonus(), b->bonus())) {
        return order;
    }
    return idDescending(a, b);
}

} // namespace duzeva::game
