#pragma once

#include "game/definitions/filter/FiltersSet.h"

#include <string>
#include <vector>

namespace duzeva::game {

/// A filter bar's layout: its sets in order, each with its filters.
class IFiltersStructure : public virtual Object {
public:
    using Sets = std::vector<Ref<FiltersSet>>;

    virtual const std::string& id() const = 0;
    /// `FiltersSet::getFilterItem` of that set; null when there is no such set.
    virtual Ref<FilterItem> getFilter(int setIndex, int itemIndex) const = 0;
    /// Null outside the list.
    virtual Ref<FiltersSet> getFilterSet(int index) const = 0;
    virtual Ref<FiltersSet> getFilterSetById(const std::string& setId) const = 0;
    virtual const Sets& getAllFiltersSet() const = 0;
};

} // namespace duzeva::game
