/*
 * Builds filter sets from a JSON list and keeps each in two places, a vector for access by
 * position and a map for access by id. Both hold references to the same set object.
 */
#include "game/definitions/data/FiltersStructure.h"

#include "runtime/Json.h"

namespace duzeva::game {

FiltersStructure::FiltersStructure(std::string id, const std::string& text) : _id(std::move(id)) {
    const Value json = parseJson(text);
    if (!json.isList()) {
        return;
    }
    for (const Value& record : json.items()) {
        // Null records take no position: in a list of A, null, B, set B is found at index 1.
        if (record.isNull()) {
            continue;
        }
        const auto set = make<FiltersSet>(record);
        _filtersSetsArray.push_back(set);
        _filtersSetsMap[set->id()] = set;
    }
}

Ref<FilterItem> FiltersStructure::getFilter(int setIndex, int itemIndex) const {
    const Ref<FiltersSet> set = getFilterSet(setIndex);
    // A bad set index gives null here; the item index is left to the set itself.
    return set ? set->getFilterItem(itemIndex) : nullptr;
}

Ref<FiltersSet> FiltersStructure::getFilterSet(int index) const {
    if (index < 0 || index >= static_cast<int>(_filtersSetsArray.size())) {
        return nullptr;
    }
    return _filtersSetsArray[index];
}

Ref<FiltersSet> FiltersStructure::getFilterSetById(const std::string& setId) const {
    const auto found = _filtersSetsMap.find(setId);
    return found == _filtersSetsMap.end() ? nullptr : found->second;
}

} // namespace duzeva::game
