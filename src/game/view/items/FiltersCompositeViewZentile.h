#pragma once

#include "game/view/items/IFiltersCompositeViewZentile.h"

namespace duzeva::ui {
class ComponentsMap;
class ICanBeSelected;
class ListControl;
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

class ArrowsController;
class CategoriesPositions;
class SearchViewControllerZentile;
class SelectableListControlContext;

/// What both category bars do alike: the new-item counts of their lists, and which sub-categories they show.
class FiltersCompositeViewHelperZentile final {
public:
    /// The key under which a filter's items are counted: a collection's own for a main category of the shop.
    static std::string counterKey(const FilterDTO& filter);
    /// Redraws only the rows whose count changed.
    static void updateNewItemsCounter(INewItems* newItems, ui::ListControl* list);
    /// The new items of every row but the selected one.
    static int getCountOnOtherFilters(const ui::ListProvider* list, int selectedIndex);

    // What both bars know of their lists alike.

    /// The filters of a main category that have something to show; `fullIndexes` gets the index of each among all.
    static std::vector<Ref<FilterDTO>> shownFilters(const FiltersSetDTO* main, const INewItems* newItems,
                                                    std::vector<int>& fullIndexes);
    /// The index among all filters of the one shown at `position`; 0 for none.
    static int fullListIndex(const std::vector<int>& fullIndexes, int position);
    /// Where the filter of that index among all is shown; the first place when it is not.
    static int shownPosition(const std::vector<int>& fullIndexes, int fullIndex);
    /// A main category's custom index when it has one, else its position.
    static int mainCategoryIndex(const FiltersSetDTO* main, int position);
    /// The first row with the id, or null.
    static Ref<FilterDTO> findItem(const ui::ListProvider* list, const std::string& id);
};

/// What both category bars keep alike: their two lists, what is selected in each, and which sub-categories show.
class FiltersCompositeViewBaseZentile : public IFiltersCompositeViewZentile {
public:
    static void describe(ClassBuilder<FiltersCompositeViewBaseZentile>& c);

    std::string categoryUId() const override;
    Ref<FilterDTO> listSubSelectedItem() const override;
    int selectedMainCategoryIndex() const override;
    int selectedSubCategoryIndex() const override;
    Ref<FilterDTO> getMainItem(const std::string& id) const override;

    SelectableListControlContext* mainContext() const { return _listMainCategoryContext.get(); }
    SelectableListControlContext* subContext() const { return _listSubCategoryContext.get(); }

    Ref<ui::ListControl> listMainCategory;
    Ref<ui::ListControl> listSubCategory;

protected:
    /// Gives both mapped lists an empty provider, the renderer class and a selection context each.
    void setUpLists(const Class* controlClass, ui::UIFactory* uiFactory);
    Ref<FiltersSetDTO> selectedMainItem() const;
    /// Shows the sub-categories of the selected main category that have something to show.
    void initializeSubCategories();
    /// Takes a store's data: forced positions overwrite what the store saved, and the sub-category index wanted is
    /// returned, read before the selections that follow write the record again.
    int takeStore(const std::string& storeUid, const Ref<INewItems>& newItems, CategoriesPositions& saved,
                  const std::optional<std::array<int, 2>>& forcedPositions);

    std::string _storeUid;
    Ref<SelectableListControlContext> _listMainCategoryContext;
    Ref<SelectableListControlContext> _listSubCategoryContext;
    /// The index among all of its main category's sub-categories of each one shown, in order.
    std::vector<int> _originalSubCategoryIndexes;
    Ref<INewItems> _newItems;
};

/// The tablet's category bar: the main categories above, the sub-categories of the selected one below, each row with
/// its own arrows, and a search panel behind a button. It remembers, for the life of the program, where each store
/// was left.
class FiltersCompositeViewZentile final : public FiltersCompositeViewBaseZentile {
public:
    static void describe(ClassBuilder<FiltersCompositeViewZentile>& c);

    FiltersCompositeViewZentile(const ui::ComponentsMap& componentsMap, ui::UIFactory* uiFactory,
                                const Class* controlClass, bool keepSubCategoryIndex);

    bool searchDescending() const override;
    std::optional<std::string> searchText() const override;
    bool isInSearch() const override;
    core::Signal0& onSearchChange() override { return _onSearchChange; }
    core::Signal0& onFilterChange() override { return _onFilterChange; }
    core::Signal0& onGemsTrigger() override { return _onGemsTrigger; }
    core::Signal0& onSubFilterVisibilityChange() override { return _onSubFilterVisibilityChange; }
    bool isSubFilterVisible() const override { return true; }
    void updateNewItemsCounter(INewItems* newItems) override;
    void setFilterData(const std::vector<Ref<FiltersSetDTO>>& data, const std::string& storeUid,
                       const std::optional<std::array<int, 2>>& forcedPositions,
                       const Ref<ui::ListProvider>& searchFilterData, const Ref<INewItems>& newItems) override;
    void setIconsState(const std::string& state) override;
    void close(bool clearSearch) override;
    void show() override {}
    void isblocked(bool blocked) override;
    void updateAllRenderers() override;
    void dispose() override;

    /// Forgets where the bars were left, as the end of the application does.
    static void forgetPositions();

    Ref<ui::ICanBeSelected> btnSearch;

private:
    static Ref<CategoriesPositions> savedPosition(const std::string& storeUid);
    void onMainCategoryChange();
    void onSubCategoryChange();
    void onSearchButtonChange(bool selected);
    void onSearchInputChange();
    void updateArrows();

    bool _keepSubCategoryIndex;
    Ref<ui::UIFactory> _uiFactory;
    Ref<SearchViewControllerZentile> _searchViewController;
    Ref<ui::ListProvider> _searchFilterData;
    Ref<ArrowsController> _arrowController;
    core::Signal0 _onSearchChange;
    core::Signal0 _onFilterChange;
    core::Signal0 _onGemsTrigger;
    core::Signal0 _onSubFilterVisibilityChange;
};

} // namespace duzeva::game
