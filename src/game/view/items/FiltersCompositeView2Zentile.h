#pragma once

#include "game/view/items/FiltersCompositeViewZentile.h"

#include <map>

namespace duzeva::ui {
class ICanBeSelected;
class IBaseControl;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class ListControl;
class NestedView;
class TextInput;
class TextInputWrapper;
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

class CategoriesPositions;
class ListArrowsController;
class NotificationButton;
class SearchViewController2Zentile;
class SelectableListControlContext;

/// The phone's category bar, one row at a time in a narrow strip: the main categories, the sub-categories of the
/// chosen one behind its picture and a back button, or the search. A tapped filter shows its name for a moment. It
/// remembers, for the life of the program, the category and row where each store was left.
class FiltersCompositeView2Zentile final : public FiltersCompositeViewBaseZentile {
public:
    static constexpr const char* CONT_MAIN = "main";
    static constexpr const char* CONT_SUB = "sub";
    static constexpr const char* CONT_SEARCH = "search";
    /// How long a filter's name stays in sight after the last tap.
    static constexpr int HINT_MS = 500;

    static void describe(ClassBuilder<FiltersCompositeView2Zentile>& c);

    /// With `keepSubCategoryIndex` a new main category keeps the sub-category's position.
    FiltersCompositeView2Zentile(ui::NestedView* filterCfc, ui::UIFactory* uiFactory, const Class* controlClass,
                                 bool keepSubCategoryIndex);

    bool searchDescending() const override;
    std::optional<std::string> searchText() const override;
    bool isInSearch() const override;
    core::Signal0& onSearchChange() override;
    core::Signal0& onFilterChange() override { return _onFilterChange; }
    core::Signal0& onGemsTrigger() override { return _onGemsTrigger; }
    core::Signal0& onSubFilterVisibilityChange() override { return _onSubFilterVisibilityChange; }
    bool isSubFilterVisible() const override { return _currentContainerKey == CONT_SUB; }
    void updateNewItemsCounter(INewItems* newItems) override;
    void setFilterData(const std::vector<Ref<FiltersSetDTO>>& data, const std::string& storeUid,
                       const std::optional<std::array<int, 2>>& forcedPositions,
                       const Ref<ui::ListProvider>& searchFilterData, const Ref<INewItems>& newItems) override;
    void setIconsState(const std::string& state) override;
    void close(bool clearSearch) override;
    void show() override;
    void isblocked(bool blocked) override;
    void updateAllRenderers() override;
    void dispose() override;

    /// Shows the row of main categories.
    void onBackButton();
    /// Hides the search button and row for good.
    void hideSearch();
    const std::string& currentContainerKey() const { return _currentContainerKey; }
    SelectableListControlContext* listMainCategoryContext() const { return _listMainCategoryContext.get(); }
    SelectableListControlContext* listSubCategoryContext() const { return _listSubCategoryContext.get(); }
    /// The row last shown for the store, "main" for one never seen.
    static std::string savedContainer(const std::string& storeUid);
    /// Forgets where the bars were left, as the end of the application does.
    static void forgetPositions();

    Ref<ui::IBaseControl> grpFilter;
    Ref<ui::IBaseControl> grpSubfilter;
    Ref<ui::IBaseControl> grpSearch;
    Ref<NotificationButton> btnBack;
    Ref<ui::ICanBeSelected> btnSearch;
    Ref<ui::IHaveInteraction> btnCategory;
    Ref<ui::IHaveSkin> imgCategory;
    Ref<ui::IHaveInteraction> btnLeftArrow;
    Ref<ui::IHaveInteraction> btnRightArrow;
    Ref<ui::IHaveText> lblFilterInfo;
    Ref<ui::IBaseControl> grpFilterInfo;
    Ref<ui::ICanBeSelected> btnSort;
    Ref<ui::TextInput> tiSearch;

private:
    static Ref<CategoriesPositions> savedPosition(const std::string& storeUid);
    void onMainCategoryChange();
    void onSubCategoryChange();
    void onCategoryButton();
    void onSearchButton(bool selected);
    void showHint(const std::string& text, double x);
    void hideHint();
    void showContainer(const std::string& key);
    void updateVisibility();
    void refreshImgCategory();

    std::map<std::string, Ref<ui::IBaseControl>> _containers;
    Ref<ui::IBaseControl> _currentContainer;
    std::string _currentContainerKey;
    std::string _currentIconsState;
    bool _visible = false;
    bool _isSearchHidden = false;
    bool _isblocked = false;
    bool _keepSubCategoryIndex;
    int _hideHintIntervalId = -1;
    Ref<ui::TextInputWrapper> _tiSearchWrapper;
    Ref<SearchViewController2Zentile> _searchController;
    Ref<ListArrowsController> _listArrowController;
    core::Signal0 _onFilterChange;
    core::Signal0 _onGemsTrigger;
    core::Signal0 _onSubFilterVisibilityChange;
    core::Signal0 _onSearchChange;
    Ref<ui::UIFactory> _uiFactory;
};

} // namespace duzeva::game
