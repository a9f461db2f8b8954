#pragma once

#include "game/definitions/filter/FilterItem.h"

#include <string>
#include <vector>

namespace duzeva::game {

/// A main category of a filter bar, with its filters.
class FiltersSet final : public virtual Object {
public:
    using Filters = std::vector<Ref<FilterItem>>;

    /// Null gives an empty shell, for `clone`.
    explicit FiltersSet(const Value& json);

    const std::string& id() const { return _id; }
    const std::string& name() const { return _name; }
    const std::string& icon() const { return _icon; }
    const std::string& nameLocaKey() const { return _nameLocaKey; }
    const Filters& filters() const { return _filters; }

    /// Builds the filters anew from a list, or from the members of a record.
    void parseFilters(const Value& filters);

    /// Null for a negative index or no filters. An index past the end gives the last filter.
    Ref<FilterItem> getFilterItem(int index) const;
    /// A copy of the list; the filters are shared.
    Filters getCollectionFilters() const { return _filters; }
    /// The same filters in a list of its own.
    Ref<FiltersSet> clone() const;

    /// Removes the filter at that index of the set's own list. Only clones are edited.
    void removeFilterAt(int index);

private:
    std::string _id;
    std::string _name;
    std::string _icon;
    std::string _nameLocaKey;
    Filters _filters;
};

} // namespace duzeva::game
