#pragma once

#include "core/signals/Signal.h"
#include "runtime/Object.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace duzeva::ui {
class ListProvider;
} // namespace duzeva::ui

namespace duzeva::game {

class FilterDTO;
class FiltersSetDTO;
class INewItems;

/// A category filter bar over a list screen: a row of main categories, the sub-categories of the chosen one, and a
/// search field. The phone's bar shows one row at a time; the tablet's shows two. A screen drives either through this.
class IFiltersCompositeViewZentile : public virtual Object {
public:
    /// Whether the search results are wanted from the highest level down.
    virtual bool searchDescending() const = 0;
    /// The settled search text; none while the field is empty or shows its prompt.
    virtual std::optional<std::string> searchText() const = 0;
    /// The key under which a screen keeps what it knows of the selected category, such as its list position.
    virtual std::string categoryUId() const = 0;
    virtual bool isInSearch() const = 0;
    /// The search text settled, or the sort order was toggled.
    virtual core::Signal0& onSearchChange() = 0;
    /// A sub-category was selected.
    virtual core::Signal0& onFilterChange() = 0;
    virtual core::Signal0& onGemsTrigger() = 0;
    /// The row that is shown changed.
    virtual core::Signal0& onSubFilterVisibilityChange() = 0;
    /// The selected sub-category, or null.
    virtual Ref<FilterDTO> listSubSelectedItem() const = 0;
    virtual bool isSubFilterVisible() const = 0;
    /// The custom index of the selected main category when it has one, else its position.
    virtual int selectedMainCategoryIndex() const = 0;
    /// The index of the selected sub-category among all of its main category's, hidden ones included; 0 for none.
    virtual int selectedSubCategoryIndex() const = 0;
    virtual void updateNewItemsCounter(INewItems* newItems) = 0;
    /// Fills the bar, and selects the forced position when given, else the one last chosen under `storeUid`.
    virtual void setFilterData(const std::vector<Ref<FiltersSetDTO>>& data, const std::string& storeUid,
                               const std::optional<std::array<int, 2>>& forcedPositions,
                               const Ref<ui::ListProvider>& searchFilterData, const Ref<INewItems>& newItems) = 0;
    /// Appends a state to the names of every filter icon.
    virtual void setIconsState(const std::string& state) = 0;
    virtual void close(bool clearSearch) = 0;
    virtual void show() = 0;
    virtual void isblocked(bool blocked) = 0;
    virtual void updateAllRenderers() = 0;
    /// The first main category with the id, or null.
    virtual Ref<FilterDTO> getMainItem(const std::string& id) const = 0;
    /// Takes the search field off the screen and stops the bar's timers; last, with the screen's view.
    virtual void dispose() = 0;
};

} // namespace duzeva::game
