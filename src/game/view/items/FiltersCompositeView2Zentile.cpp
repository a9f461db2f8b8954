/*
 * Runs a category bar that shows one of three rows at a time and keeps two linked lists in step.
 * setFilterData fills the main list, restores the store's saved position and derives the sub list
 * from the chosen main filter. Taps arrive through the two selection contexts: a main change
 * rebuilds the sub list, and a sub change saves the position and dispatches the filter signal. Row
 * switches go through showContainer, which records the row per store, while updateVisibility alone
 * decides which buttons and search controls may be seen. The saved positions are shared by the
 * bars of this class and keyed by store.
 */
#include "game/view/items/FiltersCompositeView2Zentile.h"

#include "core/time/TimeUtils.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/INewItems.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/items/FilterDTO.h"
#include "game/view/items/FiltersCompositeViewZentile.h"
#include "game/view/items/SearchViewControllerZentile.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/widgets/ListArrows.h"
#include "game/view/widgets/ListContexts.h"
#include "game/view/widgets/NotificationButton.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/input/TextInputWrapper.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/UIFactory.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>
#include <cmath>

namespace duzeva::game {

namespace {

// Kept until the application ends, so that a store reopens where the player left it. One map for every bar of this
// kind.
std::map<std::string, Ref<CategoriesPositions>>& savedPositions() {
    // The map lives on the heap behind a static reference, so no destructor runs for it at exit
    // and late callers still find it whole.
    static auto& positions = *new std::map<std::string, Ref<CategoriesPositions>>();
    return positions;
}

/// The name of a filter; none for one without a name key.
std::string localized(const std::string& key) {
    // Without a localization service the key itself comes back, so a named filter still has some
    // text to show.
    const auto localization = StaticContext::getLocalization();
    return key.empty() || !localization ? key : localization->getString(key);
}

} // namespace

void FiltersCompositeView2Zentile::describe(ClassBuilder<FiltersCompositeView2Zentile>& c) {
    using T = FiltersCompositeView2Zentile;
    c.base<FiltersCompositeViewBaseZentile>()
        .component(&T::grpFilter, "grpFilter")
        .component(&T::grpSubfilter, "grpSubfilter")
        .component(&T::grpSearch, "grpSearch")
        .component(&T::btnBack, "btnBack")
        .component(&T::btnSearch, "btnSearch")
        .component(&T::btnCategory, "btnCategory")
        .component(&T::imgCategory, "imgCategory")
        .component(&T::btnLeftArrow, "btnLeftArrow")
        .component(&T::btnRightArrow, "btnRightArrow")
        .component(&T::lblFilterInfo, "lblFilterInfo")
        .component(&T::grpFilterInfo, "grpFilterInfo")
        .component(&T::btnSort, "btnSort")
        .component(&T::tiSearch, "tiSearch");
}

// The order matters: mapComponents fills the public members from the view, and the containers,
// lists and listeners below all use them. The rows start hidden because showContainer later
// reveals one and hides only the one it showed before.
FiltersCompositeView2Zentile::FiltersCompositeView2Zentile(ui::NestedView* filterCfc, ui::UIFactory* uiFactory,
                                                           const Class* controlClass, bool keepSubCategoryIndex)
    : _keepSubCategoryIndex(keepSubCategoryIndex), _uiFactory(uiFactory) {
    ui::ViewFactory::mapComponents(this, filterCfc->componentsMap());
    _containers = {{CONT_MAIN, grpFilter}, {CONT_SUB, grpSubfilter}, {CONT_SEARCH, grpSearch}};
    for (const auto& [key, container] : _containers) {
        container->setVisible(false);
    }
    setUpLists(controlClass, uiFactory);
    using T = FiltersCompositeView2Zentile;
    _listMainCategoryContext->onSelected().add(bound(this, &T::onMainCategoryChange));
    _listSubCategoryContext->onSelected().add(bound(this, &T::onSubCategoryChange));
    _listArrowController =
        make<ListArrowsController>(listSubCategory, btnLeftArrow, btnLeftArrow, btnRightArrow, btnRightArrow);
    btnBack->onTriggered().add(bound(this, &T::onBackButton));
    btnCategory->onTriggered().add(bound(this, &T::onCategoryButton));
    if (btnSearch) {
        btnSearch->onSelected().add(bound(this, &T::onSearchButton));
    }
    // The search parts are optional. A text input alone gets just its wrapper; the controller that
    // supplies text and sort order also needs the sort button, so code below tests the wrapper and
    // the controller separately.
    if (tiSearch) {
        _tiSearchWrapper = make<ui::TextInputWrapper>(uiFactory, tiSearch);
        if (btnSort) {
            _searchController = make<SearchViewController2Zentile>(_tiSearchWrapper, btnSort);
        }
    }
    grpFilterInfo->setVisible(false);
}

Ref<CategoriesPositions> FiltersCompositeView2Zentile::savedPosition(const std::string& storeUid) {
    // The reference points into the map, so filling an empty slot also stores it. A store seen for
    // the first time starts at main 0, sub 0 on the main row.
    auto& saved = savedPositions()[storeUid];
    if (!saved) {
        saved = make<CategoriesPositions>(0, 0, CONT_MAIN);
    }
    return saved;
}

void FiltersCompositeView2Zentile::forgetPositions() {
    savedPositions().clear();
}

// Asking about an unknown store also creates its entry, since the lookup goes through
// savedPosition.
std::string FiltersCompositeView2Zentile::savedContainer(const std::string& storeUid) {
    return savedPosition(storeUid)->showedContainer();
}

bool FiltersCompositeView2Zentile::searchDescending() const {
    return _searchController && _searchController->descending();
}

// A bar without a search controller answers with an empty string, not with an empty optional.
std::optional<std::string> FiltersCompositeView2Zentile::searchText() const {
    if (!_searchController) {
        return std::string();
    }
    return _searchController->text();
}

// Reads the state of the search button, not the row on show, so the two can differ after a row
// change made by the back button.
bool FiltersCompositeView2Zentile::isInSearch() const {
    return btnSearch && btnSearch->selected();
}

// Without a controller the bar lends its own signal, so a listener can subscribe in either case.
core::Signal0& FiltersCompositeView2Zentile::onSearchChange() {
    return _searchController ? _searchController->onChange() : _onSearchChange;
}

// The list counters are refreshed first because the back button's badge is summed from the counts
// stored on the main filters.
void FiltersCompositeView2Zentile::updateNewItemsCounter(INewItems* newItems) {
    FiltersCompositeViewHelperZentile::updateNewItemsCounter(newItems, listMainCategory);
    FiltersCompositeViewHelperZentile::updateNewItemsCounter(newItems, listSubCategory);
    btnBack->setNotificationMessageInt(FiltersCompositeViewHelperZentile::getCountOnOtherFilters(
        listMainCategory->dataProvider(), selectedMainCategoryIndex()));
}

// Opens a store at its saved or forced position. The wanted sub index is taken before any
// selection, because the selection handlers write to the same saved object: a main change resets
// the sub selection to 0, and that would be saved over the remembered value. The sub list must be
// rebuilt before shownPosition is asked, as the rebuild also refills the index table it searches.
void FiltersCompositeView2Zentile::setFilterData(const std::vector<Ref<FiltersSetDTO>>& data,
                                                 const std::string& storeUid,
                                                 const std::optional<std::array<int, 2>>& forcedPositions,
                                                 const Ref<ui::ListProvider>& /*searchFilterData*/,
                                                 const Ref<INewItems>& newItems) {
    const auto saved = savedPosition(storeUid);
    const int wantedSub = takeStore(storeUid, newItems, *saved, forcedPositions);
    if (btnSearch) {
        btnSearch->setSelected(false);
    }
    listMainCategory->setDataProvider(ui::ListProvider::createFrom(data));
    _listMainCategoryContext->setSelectedIndex(saved->mainIndex());
    initializeSubCategories();
    const int position = FiltersCompositeViewHelperZentile::shownPosition(_originalSubCategoryIndexes, wantedSub);
    _listSubCategoryContext->setSelectedIndex(position);
    _listArrowController->update();
    // With no sub-categories position is 0 but there is no item to scroll to.
    if (!_originalSubCategoryIndexes.empty()) {
        listSubCategory->scrollToItem(position);
    }
    refreshImgCategory();
    // showContainer returns early when the sub row is already on show, as when the bar moves from
    // one store to another, so the row is recorded for this store here.
    saved->setShowedContainer(CONT_SUB);
    showContainer(CONT_SUB);
}

// Nothing selected leaves the sub list as it was. Otherwise the sub list is rebuilt before its
// selection is set, so that the index is read against the new filters.
void FiltersCompositeView2Zentile::onMainCategoryChange() {
    if (!selectedMainItem()) {
        return;
    }
    initializeSubCategories();
    _listSubCategoryContext->setSelectedIndex(_keepSubCategoryIndex ? _listSubCategoryContext->selectedIndex() : 0);
    _listArrowController->update();
    refreshImgCategory();
    savedPosition(_storeUid)->setMainIndex(_listMainCategoryContext->selectedIndex());
    showContainer(CONT_SUB);
}

void FiltersCompositeView2Zentile::onSubCategoryChange() {
    // A cleared selection (-1) is neither saved nor announced, so emptying the list does not
    // overwrite the remembered position.
    if (_listSubCategoryContext->selectedIndex() != -1) {
        savedPosition(_storeUid)->setSubIndex(selectedSubCategoryIndex());
        _onFilterChange.dispatch();
    }
    const auto selected = listSubSelectedItem();
    if (!selected) {
        return;
    }
    // The tapped row's controller leaves its x in the context's user data before it selects, and
    // that places the hint. For x 40 on page 1 with a page width of 200, a is 240; with the list
    // at 10 and scrolled by 200, the hint lands at 10 + 240 - 200 = 50.
    const double tapped =
        _listSubCategoryContext->userData().isNull() ? 0 : _listSubCategoryContext->userData().asDouble();
    const double page = std::min(listSubCategory->page(), 1);
    const double a = std::trunc(tapped + page * listSubCategory->pageWidth());
    showHint(localized(selected->nameLoca()), std::trunc(listSubCategory->x() + a - listSubCategory->scrollPosition()));
}

void FiltersCompositeView2Zentile::onCategoryButton() {
    const auto main = selectedMainItem();
    if (main) {
        showHint(localized(main->nameLoca()), imgCategory->x() - listMainCategory->scrollPosition());
    }
}

// Another tap restarts the countdown: the running interval is cleared first, so an earlier tap
// cannot hide the newer name too soon. x is used as the group's position as given.
void FiltersCompositeView2Zentile::showHint(const std::string& text, double x) {
    // A filter without a name has nothing to hint.
    if (text.empty()) {
        hideHint();
        return;
    }
    lblFilterInfo->setText(text);
    grpFilterInfo->setX(x);
    grpFilterInfo->setVisible(true);
    if (_hideHintIntervalId != -1) {
        core::TimeUtils::clearInterval(_hideHintIntervalId);
    }
    _hideHintIntervalId = core::TimeUtils::setInterval(bound(this, &FiltersCompositeView2Zentile::hideHint), HINT_MS);
}

// Doubles as the interval's callback, and clears the interval because it would otherwise fire
// again every HINT_MS. The id goes back to -1, which means no countdown is running.
void FiltersCompositeView2Zentile::hideHint() {
    if (_hideHintIntervalId != -1) {
        core::TimeUtils::clearInterval(_hideHintIntervalId);
        _hideHintIntervalId = -1;
    }
    grpFilterInfo->setVisible(false);
}

// The single way to change rows. The key must be one of the three CONT_ names, since the container
// found under it is used at once. Showing the current row again does nothing, so listeners hear
// real changes only.
void FiltersCompositeView2Zentile::showContainer(const std::string& key) {
    if (key == _currentContainerKey) {
        return;
    }
    if (_currentContainer) {
        _currentContainer->setVisible(false);
        _currentContainer = nullptr;
    }
    _currentContainerKey = key;
    _currentContainer = _containers[key];
    _currentContainer->setVisible(true);
    // Comes after the key is stored, because the visibility rules read it, and before the focus
    // check, because it settles whether the text input is visible.
    updateVisibility();
    if (_tiSearchWrapper && _tiSearchWrapper->visible()) {
        _tiSearchWrapper->setFocus();
    }
    savedPosition(_storeUid)->setShowedContainer(key);
    _onSubFilterVisibilityChange.dispatch();
}

void FiltersCompositeView2Zentile::onBackButton() {
    showContainer(CONT_MAIN);
}

// Works as a toggle on the row saved for the store, not on the button's new state: from the search
// row it goes to main, from another row to search.
void FiltersCompositeView2Zentile::onSearchButton(bool /*selected*/) {
    showContainer(savedPosition(_storeUid)->showedContainer() == CONT_SEARCH ? CONT_MAIN : CONT_SEARCH);
}

// Combines the row on show with the closed, search-hidden and blocked flags, so a change to one of
// them must be followed by this call. While the bar is closed the buttons and search controls are
// hidden whatever the row is.
void FiltersCompositeView2Zentile::updateVisibility() {
    if (!_visible) {
        btnBack->setVisible(false);
        if (btnSearch) {
            as<ui::IBaseControl>(btnSearch)->setVisible(false);
        }
        if (_tiSearchWrapper) {
            _tiSearchWrapper->setVisible(false);
            grpSearch->setVisible(false);
        }
        return;
    }
    btnBack->setVisible(_currentContainerKey == CONT_SUB);
    if (btnSearch) {
        as<ui::IBaseControl>(btnSearch)->setVisible(
            !_isSearchHidden && (_currentContainerKey == CONT_MAIN || _currentContainerKey == CONT_SEARCH));
    }
    if (_tiSearchWrapper) {
        // The group is set first because the input follows it. Blocking hides just the text input
        // and leaves the group on show.
        grpSearch->setVisible(_currentContainerKey == CONT_SEARCH && !_isSearchHidden);
        _tiSearchWrapper->setVisible(grpSearch->visible() && !_isblocked);
    }
}

// A main filter with its own picture has it loaded by the content service. For others the loaded
// picture is released before a factory texture takes its place; icon name "a" with state "-b" asks
// for "a-b-down".
void FiltersCompositeView2Zentile::refreshImgCategory() {
    const auto main = selectedMainItem();
    if (!main) {
        return;
    }
    const auto content = contentResources();
    if (!main->externalIcon().empty()) {
        if (content) {
            content->loadTexture(imgCategory, main->externalIcon());
        }
        return;
    }
    if (content) {
        content->releaseSkin(imgCategory);
    }
    imgCategory->setSkin(_uiFactory->getTexture(main->iconName() + _currentIconsState + "-down"));
}

// The state is stored first, since both the row update and the category picture build on it.
void FiltersCompositeView2Zentile::setIconsState(const std::string& state) {
    _currentIconsState = state;
    updateAllRenderers();
    refreshImgCategory();
}

void FiltersCompositeView2Zentile::close(bool clearSearch) {
    if (const auto content = contentResources()) {
        content->releaseSkin(imgCategory);
    }
    _visible = false;
    updateVisibility();
    if (clearSearch && _searchController) {
        _searchController->clearText();
    }
}

// A new bar counts as closed, so its back and search buttons stay hidden until this is called.
void FiltersCompositeView2Zentile::show() {
    _visible = true;
    updateVisibility();
    // The category picture was let go of on closing.
    refreshImgCategory();
}

void FiltersCompositeView2Zentile::isblocked(bool blocked) {
    _isblocked = blocked;
    updateVisibility();
}

// The hint interval is bound to this object and must stop before it goes. The search controller
// was given the wrapper, so the wrapper is disposed of directly only when no controller was made.
void FiltersCompositeView2Zentile::dispose() {
    if (_hideHintIntervalId != -1) {
        core::TimeUtils::clearInterval(_hideHintIntervalId);
        _hideHintIntervalId = -1;
    }
    if (_searchController) {
        _searchController->dispose();
    } else if (_tiSearchWrapper) {
        _tiSearchWrapper->dispose();
    }
    unbindAll();
}

void FiltersCompositeView2Zentile::hideSearch() {
    _isSearchHidden = true;
    updateVisibility();
}

void FiltersCompositeView2Zentile::updateAllRenderers() {
    for (const auto& list : {listMainCategory, listSubCategory}) {
        const auto& provider = list->dataProvider();
        if (!provider) {
            continue;
        }
        for (int i = 0; i < provider->length(); ++i) {
            if (const auto filter = as<FilterDTO>(provider->getItemAt(i).asObject())) {
                // Set before updateData, so that the redrawn row reads the new state.
                filter->setIconState(_currentIconsState);
            }
            list->updateData(true, i);
        }
    }
}

} // namespace duzeva::game
