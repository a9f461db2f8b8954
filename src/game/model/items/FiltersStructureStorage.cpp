/*
 * Passes layout queries on to the wrapped structure and keeps beside it one map of new-item
 * counts, keyed by filter ids and set ids alike. recalculateItems rebuilds that map for a single
 * storage; before its first run each id reads 0, and later changes in the storage model show after
 * the next run.
 */
#include "game/model/items/FiltersStructureStorage.h"

#include "game/model/storage/IStorageModel.h"

namespace duzeva::game {

void FiltersStructureStorage::recalculateItems(const IStorageModel* storageModel, const std::string& storageId) {
    _newItems.clear();
    const std::vector<Ref<Definition>> newItems = storageModel->getNewItemsDefinitions(storageId);
    for (const Ref<FiltersSet>& set : _filterStructure->getAllFiltersSet()) {
        // A narrowed layout keeps the place of a set that its source lacks.
        if (!set) {
            continue;
        }
        int setTotal = 0;
        for (const Ref<FilterItem>& filter : set->filters()) {
            // A skipped filter gets no entry, so its own count reads 0 and it adds nothing to the
            // set's total.
            if (filter->ignoreNotifCounter()) {
                continue;
            }
            // Only the first new definition that the filter matches is counted.
            const auto match = std::ranges::find_if(
                newItems, [&](const Ref<Definition>& definition) { return filter->matchDefinition(definition); });
            if (match == newItems.end()) {
                continue;
            }
            const int count = storageModel->getNewItemsCount(storageId, *match);
            _newItems[filter->id()] = count;
            setTotal += count;
        }
        // Sums the filters counted above: 2 and 3 give 5. A definition that is the first match of
        // two filters counts in both.
        _newItems[set->id()] = setTotal;
    }
}

int FiltersStructureStorage::getNewItemsCount(const std::string& id) const {
    const auto found = _newItems.find(id);
    return found == _newItems.end() ? 0 : found->second;
}

Ref<FilterItem> FiltersStructureStorage::getFilter(int setIndex, int itemIndex) const {
    return _filterStructure->getFilter(setIndex, itemIndex);
}

Ref<FiltersSet> FiltersStructureStorage::getFilterSet(int index) const {
    return _filterStructure->getFilterSet(index);
}

Ref<FiltersSet> FiltersStructureStorage::getFilterSetById(const std::string& setId) const {
    return _filterStructure->getFilterSetById(setId);
}

} // namespace duzeva::game
