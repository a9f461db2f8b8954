#pragma once

#include "game/definitions/INewItems.h"
#include "game/definitions/filter/IFiltersStructure.h"

#include <map>
#include <string>

namespace duzeva::game {

class IStorageModel;

/// A storage screen's view of a filter layout, with a count of new items for each filter and set.
class FiltersStructureStorage final : public IFiltersStructure, public INewItems {
public:
    explicit FiltersStructureStorage(IFiltersStructure* filterStructure) : _filterStructure(filterStructure) {}

    /// Counts, for each filter, the new items of the first new definition that it matches.
    void recalculateItems(const IStorageModel* storageModel, const std::string& storageId);
    /// The storage bars hide nothing.
    bool hasItems(const std::string&) const override { return true; }
    int getNewItemsCount(const std::string& id) const override;

    const std::string& id() const override { return _filterStructure->id(); }
    Ref<FilterItem> getFilter(int setIndex, int itemIndex) const override;
    Ref<FiltersSet> getFilterSet(int index) const override;
    Ref<FiltersSet> getFilterSetById(const std::string& setId) const override;
    const Sets& getAllFiltersSet() const override { return _filterStructure->getAllFiltersSet(); }

private:
    Ref<IFiltersStructure> _filterStructure;
    std::map<std::string, int> _newItems;
};

} // namespace duzeva::game
