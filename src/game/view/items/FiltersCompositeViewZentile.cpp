/*
 * Holds the logic shared by the category bars and the bar that shows both lists together. A sub
 * list may leave out filters without items, so two numberings exist: the position among shown
 * filters, used by the list, and the index in the full set, used for saving and identifiers.
 * _originalSubCategoryIndexes links them and is rebuilt with the list. takeStore must come before
 * the lists are filled, since it sets the store and the item source. User choices then run from
 * the selection contexts through the change handlers to the saved position and the filter signal.
 */
#include "game/view/items/FiltersCompositeViewZentile.h"

#include "game/definitions/INewItems.h"
#include "game/definitions/data/ShopStructure.h"
#include "game/model/items/FilterDTO.h"
#include "game/view/items/SearchViewControllerZentile.h"
#include "game/view/widgets/ListArrows.h"
#include "game/view/widgets/ListContexts.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/IView.h"
#include "ui/view/UIFactory.h"
#include "ui/view/ViewFactory.h"

#include <map>

namespace duzeva::game {

namespace {

// Kept until the application ends, so that a store reopens where the player left it. One map for every bar of this
// kind.
std::map<std::string, Ref<CategoriesPositions>>& savedPositions() {
    // The unnamed namespace makes this map private to this file, so the other kind of bar, with
    // its own map, does not share positions with it even for the same store.
    static auto& positions = *new std::map<std::string, Ref<CategoriesPositions>>();
    return positions;
}

} // namespace

// A set tied to a collection is counted under the collection's text form, other filters under
// their id. The counters and the test for shown filters both use this key, so a badge and its
// filter's presence refer to the same entry.
std::string FiltersCompositeViewHelperZentile::counterKey(const FilterDTO& filter) {
    if (const auto* set = dynamic_cast<const FiltersSetDTO*>(&filter); set && !set->collectionId().empty()) {
        return ShopCollectionId::toString(set->collectionId());
    }
    return filter.id();
}

void FiltersCompositeViewHelperZentile::updateNewItemsCounter(INewItems* newItems, ui::ListControl* list) {
    if (!newItems || !list || !list->dataProvider()) {
        return;
    }
    const auto& provider = list->dataProvider();
    for (int i = 0; i < provider->length(); ++i) {
        const auto filter = as<FilterDTO>(provider->getItemAt(i).asObject());
        if (!filter) {
            continue;
        }
        const int count = newItems->getNewItemsCount(counterKey(*filter));
        // Only rows whose number changed are redrawn: a stored 3 that is still 3 costs nothing,
        // while 3 turning into 4 updates that one row.
        if (count != filter->newItemCount()) {
            filter->setNewItemCount(count);
            list->updateData(true, i);
        }
    }
}

// Adds up the counts already stored on the filters, so those must be refreshed first. Counts 2, 5
// and 1 with index 1 selected give 3; an index outside the list, such as -1, gives the full 8. A
// null list gives 0.
int FiltersCompositeViewHelperZentile::getCountOnOtherFilters(const ui::ListProvider* list, int selectedIndex) {
    int sum = 0;
    for (int i = 0; list && i < list->length(); ++i) {
        const auto filter = as<FilterDTO>(list->getItemAt(i).asObject());
        if (filter && i != selectedIndex) {
            sum += filter->newItemCount();
        }
    }
    return sum;
}

// Returns the filters that have items and writes their places in the full set to fullIndexes,
// entry for entry. If children 0, 2 and 3 of four have items, fullIndexes becomes 0, 2, 3. Without
// newItems no filter is left out.
std::vector<Ref<FilterDTO>> FiltersCompositeViewHelperZentile::shownFilters(const FiltersSetDTO* main,
                                                                            const INewItems* newItems,
                                                                            std::vector<int>& fullIndexes) {
    std::vector<Ref<FilterDTO>> shown;
    // Cleared before the null check, so that places from an earlier main category do not outlive
    // it.
    fullIndexes.clear();
    if (!main) {
        return shown;
    }
    const auto& children = main->filterDTOs();
    for (size_t i = 0; i < children.size(); ++i) {
        if (!newItems || newItems->hasItems(counterKey(*children[i]))) {
            shown.push_back(children[i]);
            fullIndexes.push_back(static_cast<int>(i));
        }
    }
    return shown;
}

// From shown position to full index: with 0, 2, 3 position 1 gives 2. No selection (-1) or a
// position past the end gives 0.
int FiltersCompositeViewHelperZentile::fullListIndex(const std::vector<int>& fullIndexes, int position) {
    if (position < 0 || position >= static_cast<int>(fullIndexes.size())) {
        return 0;
    }
    return fullIndexes[position];
}

// The reverse of fullListIndex: with 0, 2, 3 full index 3 gives position 2. A filter that is no
// longer shown, such as 1, falls back to the first position. An empty table gives 0 as well, so
// callers test for emptiness before scrolling.
int FiltersCompositeViewHelperZentile::shownPosition(const std::vector<int>& fullIndexes, int fullIndex) {
    const auto found = std::ranges::find(fullIndexes, fullIndex);
    return found == fullIndexes.end() ? 0 : static_cast<int>(found - fullIndexes.begin());
}

// A set may carry an index of its own, which then stands in for its place in the list.
int FiltersCompositeViewHelperZentile::mainCategoryIndex(const FiltersSetDTO* main, int position) {
    return main && main->hasCustomIndex() ? main->customIndex() : position;
}

// The first filter with the id wins; no match or a null list gives null.
Ref<FilterDTO> FiltersCompositeViewHelperZentile::findItem(const ui::ListProvider* list, const std::string& id) {
    for (int i = 0; list && i < list->length(); ++i) {
        const auto filter = as<FilterDTO>(list->getItemAt(i).asObject());
        if (filter && filter->id() == id) {
            return filter;
        }
    }
    return nullptr;
}

void FiltersCompositeViewBaseZentile::describe(ClassBuilder<FiltersCompositeViewBaseZentile>& c) {
    c.component(&FiltersCompositeViewBaseZentile::listMainCategory, "listMainCategory")
        .component(&FiltersCompositeViewBaseZentile::listSubCategory, "listSubCategory");
}

// To be called after the view's components are mapped, as both lists are used at once, and before
// anything asks the contexts for a selection. The lists start with empty providers, so their
// length can be read before a store is set.
void FiltersCompositeViewBaseZentile::setUpLists(const Class* controlClass, ui::UIFactory* uiFactory) {
    _listMainCategoryContext = make<SelectableListControlContext>(listMainCategory, uiFactory);
    _listSubCategoryContext = make<SelectableListControlContext>(listSubCategory, uiFactory);
    for (const auto& [list, context] :
         {std::pair{listMainCategory, _listMainCategoryContext}, std::pair{listSubCategory, _listSubCategoryContext}}) {
        list->setDataProvider(ui::ListProvider::createFrom(std::vector<Ref<FilterDTO>>{}));
        list->setControlClass(controlClass);
        // The row controller casts this object back to SelectableListControlContext, so another
        // type of context would not fit here.
        list->setRendererContext(Value(static_cast<const Object*>(context.get())));
    }
}

// Joins the store, the main list position and the full sub index. For store "shop", main position
// 1 and shown sub position 1 with places 0, 2, 3 the result is "shop_1_2", so hiding or showing
// other filters does not change it.
std::string FiltersCompositeViewBaseZentile::categoryUId() const {
    return _storeUid + "_" + std::to_string(_listMainCategoryContext->selectedIndex()) + "_" +
           std::to_string(selectedSubCategoryIndex());
}

Ref<FilterDTO> FiltersCompositeViewBaseZentile::listSubSelectedItem() const {
    return as<FilterDTO>(_listSubCategoryContext->selectedItem().asObject());
}

Ref<FiltersSetDTO> FiltersCompositeViewBaseZentile::selectedMainItem() const {
    return as<FiltersSetDTO>(_listMainCategoryContext->selectedItem().asObject());
}

// May differ from the list position when the set has a custom index, so it should not be used to
// select a row in the main list.
int FiltersCompositeViewBaseZentile::selectedMainCategoryIndex() const {
    return FiltersCompositeViewHelperZentile::mainCategoryIndex(selectedMainItem(),
                                                                _listMainCategoryContext->selectedIndex());
}

int FiltersCompositeViewBaseZentile::selectedSubCategoryIndex() const {
    return FiltersCompositeViewHelperZentile::fullListIndex(_originalSubCategoryIndexes,
                                                            _listSubCategoryContext->selectedIndex());
}

// The list and its index table are replaced in one step, because a table left from another main
// category would translate positions wrongly. Depends on the current main selection and on the
// item source set by takeStore.
void FiltersCompositeViewBaseZentile::initializeSubCategories() {
    listSubCategory->setDataProvider(ui::ListProvider::createFrom(
        FiltersCompositeViewHelperZentile::shownFilters(selectedMainItem(), _newItems, _originalSubCategoryIndexes)));
}

// Forced positions replace the remembered ones in the saved object itself, so they last beyond
// this call. The sub index is returned as a copy because later selections may change the saved
// one.
int FiltersCompositeViewBaseZentile::takeStore(const std::string& storeUid, const Ref<INewItems>& newItems,
                                               CategoriesPositions& saved,
                                               const std::optional<std::array<int, 2>>& forcedPositions) {
    _storeUid = storeUid;
    _newItems = newItems;
    if (forcedPositions) {
        saved.setMainIndex((*forcedPositions)[0]);
        saved.setSubIndex((*forcedPositions)[1]);
    }
    return saved.subIndex();
}

Ref<FilterDTO> FiltersCompositeViewBaseZentile::getMainItem(const std::string& id) const {
    return FiltersCompositeViewHelperZentile::findItem(listMainCategory->dataProvider(), id);
}

void FiltersCompositeViewZentile::describe(ClassBuilder<FiltersCompositeViewZentile>& c) {
    c.base<FiltersCompositeViewBaseZentile>().component(&FiltersCompositeViewZentile::btnSearch, "btnSearch");
}

// The arrow and search controllers are made here unconditionally, so the methods below use them
// without a null check; only the search button is optional. mapComponents runs first because the
// lists and the button come from it.
FiltersCompositeViewZentile::FiltersCompositeViewZentile(const ui::ComponentsMap& componentsMap,
                                                         ui::UIFactory* uiFactory, const Class* controlClass,
                                                         bool keepSubCategoryIndex)
    : _keepSubCategoryIndex(keepSubCategoryIndex), _uiFactory(uiFactory) {
    ui::ViewFactory::mapComponents(this, componentsMap);
    setUpLists(controlClass, uiFactory);
    _listMainCategoryContext->onSelected().add(bound(this, &FiltersCompositeViewZentile::onMainCategoryChange));
    _listSubCategoryContext->onSelected().add(bound(this, &FiltersCompositeViewZentile::onSubCategoryChange));
    _arrowController = make<ArrowsController>(componentsMap, listMainCategory, listSubCategory);
    _searchViewController = make<SearchViewControllerZentile>(componentsMap, uiFactory);
    _searchViewController->onChange().add(bound(this, &FiltersCompositeViewZentile::onSearchInputChange));
    if (btnSearch) {
        btnSearch->onSelected().add(bound(this, &FiltersCompositeViewZentile::onSearchButtonChange));
    }
}

// A store without an entry gets one at main 0, sub 0, and the caller shares that object with the
// map, so setting its indexes is enough to save them.
Ref<CategoriesPositions> FiltersCompositeViewZentile::savedPosition(const std::string& storeUid) {
    auto& saved = savedPositions()[storeUid];
    if (!saved) {
        saved = make<CategoriesPositions>(0, 0);
    }
    return saved;
}

void FiltersCompositeViewZentile::forgetPositions() {
    savedPositions().clear();
}

bool FiltersCompositeViewZentile::searchDescending() const {
    return _searchViewController->descending();
}

std::optional<std::string> FiltersCompositeViewZentile::searchText() const {
    return _searchViewController->text();
}

bool FiltersCompositeViewZentile::isInSearch() const {
    return btnSearch && btnSearch->selected();
}

void FiltersCompositeViewZentile::updateNewItemsCounter(INewItems* newItems) {
    FiltersCompositeViewHelperZentile::updateNewItemsCounter(newItems, listMainCategory);
    FiltersCompositeViewHelperZentile::updateNewItemsCounter(newItems, listSubCategory);
}

// wantedSub is read before the selections, whose handlers may save other indexes. The search data
// is kept before the button is switched off, since the button's handler passes it on to the search
// view. The sub list is built from the selected main filter, and only then can the full index be
// turned into a position.
void FiltersCompositeViewZentile::setFilterData(const std::vector<Ref<FiltersSetDTO>>& data,
                                                const std::string& storeUid,
                                                const std::optional<std::array<int, 2>>& forcedPositions,
                                                const Ref<ui::ListProvider>& searchFilterData,
                                                const Ref<INewItems>& newItems) {
    const auto saved = savedPosition(storeUid);
    const int wantedSub = takeStore(storeUid, newItems, *saved, forcedPositions);
    _searchFilterData = searchFilterData;
    listMainCategory->setDataProvider(ui::ListProvider::createFrom(data));
    _listMainCategoryContext->setSelectedIndex(saved->mainIndex(), true);
    if (btnSearch) {
        btnSearch->setSelected(false);
    }
    initializeSubCategories();
    const int position = FiltersCompositeViewHelperZentile::shownPosition(_originalSubCategoryIndexes, wantedSub);
    _listSubCategoryContext->setSelectedIndex(position);
    updateArrows();
    if (!_originalSubCategoryIndexes.empty()) {
        listSubCategory->scrollToItem(position);
    }
}

// The kept index is a position among the shown filters, not a full index: position 1 means child 2
// when the places are 0, 2, 3, but child 1 when the new category shows 0, 1, 2.
void FiltersCompositeViewZentile::onMainCategoryChange() {
    initializeSubCategories();
    _listSubCategoryContext->setSelectedIndex(_keepSubCategoryIndex ? _listSubCategoryContext->selectedIndex() : 0);
    updateArrows();
}

void FiltersCompositeViewZentile::onSubCategoryChange() {
    // An empty selection is not a choice of the player, so it leaves the remembered position alone
    // and triggers no signal.
    if (_listSubCategoryContext->selectedIndex() == -1) {
        return;
    }
    const auto saved = savedPosition(_storeUid);
    // The main index is saved together with the sub index, so the stored pair belongs to one
    // choice. The sub index is saved in full-set numbering, which is what shownPosition expects on
    // reopening.
    saved->setMainIndex(_listMainCategoryContext->selectedIndex());
    saved->setSubIndex(selectedSubCategoryIndex());
    _onFilterChange.dispatch();
}

// Leaving the search announces a filter change, so that listeners can go back to the chosen
// category. Entering it announces nothing here; changes in the input come through
// onSearchInputChange.
void FiltersCompositeViewZentile::onSearchButtonChange(bool selected) {
    _searchViewController->showView(selected, _searchFilterData);
    if (!selected) {
        _onFilterChange.dispatch();
    }
}

void FiltersCompositeViewZentile::onSearchInputChange() {
    _onSearchChange.dispatch();
}

// The state is written to the main filters only, but both lists are redrawn. It is written before
// the redraw, so the rows pick it up.
void FiltersCompositeViewZentile::setIconsState(const std::string& state) {
    const auto& provider = listMainCategory->dataProvider();
    for (int i = 0; provider && i < provider->length(); ++i) {
        if (const auto filter = as<FilterDTO>(provider->getItemAt(i).asObject())) {
            filter->setIconState(state);
        }
    }
    updateAllRenderers();
}

// Closing keeps the search text unless clearSearch is set, so a bar that is opened again can go on
// with the same search.
void FiltersCompositeViewZentile::close(bool clearSearch) {
    _searchViewController->close();
    if (clearSearch) {
        _searchViewController->clearText();
    }
}

void FiltersCompositeViewZentile::isblocked(bool blocked) {
    _searchViewController->isblocked(blocked);
}

// The search controller is disposed of while this bar's listeners are still bound; unbindAll then
// drops the bound methods.
void FiltersCompositeViewZentile::dispose() {
    _searchViewController->dispose();
    unbindAll();
}

void FiltersCompositeViewZentile::updateAllRenderers() {
    for (const auto& list : {listMainCategory, listSubCategory}) {
        if (list->dataProvider()) {
            list->updateData(true);
        }
    }
}

void FiltersCompositeViewZentile::updateArrows() {
    _arrowController->update();
}

} // namespace duzeva::game
