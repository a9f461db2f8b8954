/*
 * Stores amounts by material id in two parallel vectors, where the same index belongs to the same
 * material, so each insertion or removal must touch both. `indexOf` finds the place by linear
 * search for reads and writes alike. The static factories start from an empty collection and fill
 * it through `setMaterial`, while `addMaterial` changes the vectors directly.
 */
#include "game/definitions/MaterialsCollection.h"

#include "runtime/Number.h"
#include "runtime/Text.h"

#include <algorithm>
#include <cmath>

namespace duzeva::game {

Ref<MaterialsCollection> MaterialsCollection::initBy(const IMaterialsCollection* source) {
    auto collection = make<MaterialsCollection>();
    collection->addMaterials(source);
    return collection;
}

Ref<MaterialsCollection> MaterialsCollection::createWithOneMaterial(const std::string& materialId, double amount) {
    auto collection = make<MaterialsCollection>();
    collection->setMaterial(materialId, amount);
    return collection;
}

// Materials found only in `b` are left out. With 10 in `a`, a multiplier of 1.5 and 4 in `b` the
// result is 15 - 4 = 11; with 3, 0.5 and 1 it is 0.5, rounded up to 1. A surplus in `b` stays as a
// negative amount.
Ref<MaterialsCollection> MaterialsCollection::calculateDifference(const IMaterialsCollection* a,
                                                                  const IMaterialsCollection* b,
                                                                  double priceMultiplier) {
    auto difference = make<MaterialsCollection>();
    if (!a || !b) {
        return difference;
    }
    for (const std::string& id : a->getMaterialIds()) {
        difference->setMaterial(id, std::ceil(a->getMaterialAmount(id) * priceMultiplier - b->getMaterialAmount(id)));
    }
    return difference;
}

// A missing material and a stored NaN both read as 0, so sums need no check beforehand.
double MaterialsCollection::getMaterialAmount(const std::string& materialId) const {
    const auto index = indexOf(materialId);
    return index && !std::isnan(_amounts[*index]) ? _amounts[*index] : 0;
}

void MaterialsCollection::addMaterials(const IMaterialsCollection* materials) {
    if (!materials) {
        return;
    }
    // A copy, since a collection may be added to itself.
    const std::vector<std::string> ids = materials->getMaterialIds();
    for (const std::string& id : ids) {
        // A source amount of 0 still creates an entry for an id that is new here.
        setMaterial(id, materials->getMaterialAmount(id) + getMaterialAmount(id));
    }
}

// The entry stays even when the sum falls to zero or below: 3 plus -5 leaves -2. NaN is stored
// here and does not remove the material.
void MaterialsCollection::addMaterial(const std::string& materialId, double amount) {
    if (const auto index = indexOf(materialId)) {
        _amounts[*index] += amount;
        return;
    }
    _materialIds.push_back(materialId);
    _amounts.push_back(amount);
}

void MaterialsCollection::setMaterial(const std::string& materialId, double amount) {
    const auto index = indexOf(materialId);
    if (std::isnan(amount)) {
        if (index) {
            // Both vectors erase at the same offset to stay paired. Later entries move up by one,
            // so an index found before is no longer valid.
            const auto offset = static_cast<std::ptrdiff_t>(*index);
            _materialIds.erase(_materialIds.begin() + offset);
            _amounts.erase(_amounts.begin() + offset);
        }
    } else if (index) {
        _amounts[*index] = amount;
    } else {
        _materialIds.push_back(materialId);
        _amounts.push_back(amount);
    }
}

// Entries may still exist: amounts of 0 and -3 count as empty although `numMaterials` gives 2.
bool MaterialsCollection::isEmpty() const {
    return std::ranges::none_of(_amounts, [](double amount) { return amount > 0; });
}

// Copies through `getMaterialAmount`, so a stored NaN arrives as 0.
Ref<MaterialsCollection> MaterialsCollection::clone() const {
    return initBy(this);
}

std::string MaterialsCollection::toString() const {
    std::vector<std::string> pairs;
    for (std::size_t i = 0; i < _materialIds.size(); ++i) {
        pairs.push_back(_materialIds[i] + ":" + numberToText(_amounts[i]));
    }
    return "[ MaterialsCollection " + text::join(pairs, ", ") + "]";
}

std::optional<std::size_t> MaterialsCollection::indexOf(const std::string& materialId) const {
    const auto found = std::ranges::find(_materialIds, materialId);
    if (found == _materialIds.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - _materialIds.begin());
}

} // namespace duzeva::game
