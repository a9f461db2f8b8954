#pragma once

#include "game/definitions/data/IStaticDataDatabase.h"
#include "game/definitions/filter/IFiltersStructure.h"
#include "runtime/ClassBuilder.h"

#include <map>
#include <string>

namespace duzeva::game {

/// A filter layout read from a static data file: the storage bars of the player and of contractors, and the
/// construction yard's.
class FiltersStructure final : public IStaticObject, public IFiltersStructure {
public:
    /// A top level that is not a list gives no sets. Text that is not JSON throws.
    FiltersStructure(std::string id, const std::string& text);

    const std::string& id() const override { return _id; }
    Ref<FilterItem> getFilter(int setIndex, int itemIndex) const override;
    Ref<FiltersSet> getFilterSet(int index) const override;
    /// A later set with the same id hides an earlier one here; both stay in the list.
    Ref<FiltersSet> getFilterSetById(const std::string& setId) const override;
    const Sets& getAllFiltersSet() const override { return _filtersSetsArray; }

private:
    std::string _id;
    Sets _filtersSetsArray;
    std::map<std::string, Ref<FiltersSet>> _filtersSetsMap;
};

} // namespace duzeva::game
