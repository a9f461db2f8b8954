/*
 * Turns the screen's state, the current train and the player's clicks into a category id and a
 * filter index, and has CYStorageEntries fill the storage list from them. _selectedCategoryId is
 * the shared state: updateState or a click sets it, the two lists are brought in line with it, and
 * reloadStorageItems reads it last. The rail type, train set and swap mode are cached from the
 * train by updateTrainParams, so a change of train must pass through there before the entries are
 * right. The message box is worked out again after each of these paths, because it depends on what
 * the list ended up showing.
 */
#include "game/view/trains/assembly/filter/CYFilterStorageControllerZentile.h"

#include "game/core/StaticContext.h"
#include "game/core/StaticObjectId.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/ITrain.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/data/IStaticDataDatabase.h"
#include "game/definitions/filter/CYConsts.h"
#include "game/definitions/filter/FilterItem.h"
#include "game/definitions/filter/IFiltersStructure.h"
#include "game/model/assembly/CYConditions.h"
#include "game/model/items/FilterDTO.h"
#include "game/model/items/FiltersStructureCY.h"
#include "game/model/train/TrainUtil.h"
#include "game/view/items/FiltersCompositeViewRendererZentile.h"
#include "game/view/trains/assembly/ICYFilterStorageControllerDelegateZentile.h"
#include "game/view/trains/assembly/IConstructionYardScreenControllerZentile.h"
#include "game/view/trains/assembly/YardSupport.h"
#include "game/view/trains/assembly/filter/CYStorageEntries.h"
#include "game/view/widgets/ListArrows.h"
#include "game/view/widgets/ListContexts.h"
#include "game/view/widgets/MultiSlotDropDownFilter.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Exception.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>
#include <utility>

namespace duzeva::game {
namespace {

// A missing train and a train with an empty rail type both give nullopt, so updateTrainParams sees
// no rail change between the two.
std::optional<std::string> railTypeOf(const ITrain* train) {
    const std::string rail = train ? TrainUtil::getRailType(train) : std::string();
    return rail.empty() ? std::nullopt : std::optional(rail);
}

} // namespace

Ref<FiltersStructureCY> makeYardFilters() {
    const auto staticData = StaticContext::getStaticDataDatabase();
    const auto structure = staticData ? as<IFiltersStructure>(staticData->getObject(
                                            StaticObjectType::FILTER, StaticObjectId::STORAGE_CONSTRUCTION_YARD))
                                      : nullptr;
    // A missing database, a missing object and an object of another type all end here. Throwing
    // stops the construction, since the panel later uses _cyFilters without a null check.
    if (!structure) {
        throw Exception("The construction yard has no filter structure");
    }
    return make<FiltersStructureCY>(structure);
}

void CYFilterStorageControllerZentile::describe(ClassBuilder<CYFilterStorageControllerZentile>& c) {
    using T = CYFilterStorageControllerZentile;
    c.path("duzeva.game.view.construction_yard_zentile.controller_filterstorage.CYFilterStorageControllerZentile")
        .component(&T::btnShop, "btnShop")
        .component(&T::btnLocomotive, "btnLocomotive")
        .component(&T::btnSwapLocomotive, "btnSwapLocomotive")
        .component(&T::listMainCategory, "listMainCategory")
        .component(&T::listSubCategory, "listSubCategory")
        .component(&T::scMessageBox, "scMessageBox")
        .component(&T::lblMessage, "lblMessage")
        .component(&T::scDragHere, "scDragHere")
        .component(&T::imgState1Icon, "imgState1Icon")
        .component(&T::imgState2Icon, "imgState2Icon")
        .component(&T::imgState3Icon, "imgState3Icon");
}

CYFilterStorageControllerZentile::CYFilterStorageControllerZentile(ICYFilterStorageControllerDelegateZentile* cyView,
                                                                   Ref<ui::View> view, Ref<IStorageModel> storageModel)
    : _storageModel(std::move(storageModel)), _cyView(cyView), _view(std::move(view)) {
    using T = CYFilterStorageControllerZentile;
    // This must come first: the lines below use the lists and btnSwapLocomotive unchecked. Only
    // btnShop is tested here, so a layout may leave that one out.
    ui::ViewFactory::mapComponents(this, _view->componentsMap());
    if (btnShop) {
        btnShop->onTriggered().add(bound(this, &T::onBtnShopTriggered));
    }
    btnSwapLocomotive->onTriggered().add(bound(this, &T::onBtnLocomotiveChange));
    ui::UIFactory* factory = cyView->uiFactory();
    _listMainCategoryContext = make<SelectableListControlContext>(listMainCategory, factory);
    _listSubCategoryContext = make<SelectableListControlContext>(listSubCategory, factory);
    for (const auto& [list, context] :
         {std::pair{listMainCategory, _listMainCategoryContext}, std::pair{listSubCategory, _listSubCategoryContext}}) {
        list->setDataProvider(ui::ListProvider::createFrom(std::vector<Ref<FilterDTO>>{}));
        list->setControlClass(&classOf<FiltersCompositeViewRendererZentile>());
        list->setRendererContext(Value(static_cast<const Object*>(context.get())));
    }
    _listMainCategoryContext->onSelected().add(bound(this, &T::onMainCategoryChange));
    _listSubCategoryContext->onSelected().add(bound(this, &T::onSubCategoryChange));
    _arrowController = make<ArrowsController>(_view->componentsMap(), listMainCategory, listSubCategory);

    _cyFilters = makeYardFilters();
    // No train is passed yet, so these are the categories before any fitting; reloadMainCategories
    // asks again with the real train.
    _mainListData = _cyFilters->getFiltersDataProviderWagons(nullptr);
    setToggles(true);
    _selectedCategoryId = CYConsts::CAT_LOCOMOTIVES;
    listMainCategory->setDataProvider(ui::ListProvider::createFrom(_mainListData));
    // Index -1 leaves no wagon category selected while the locomotives are the chosen category.
    // onBtnLocomotiveChange sets and tests the same combination.
    _listMainCategoryContext->setSelectedIndex(-1, true);
    _arrowController->update();
    // reloadSubCategories and reloadStorageItems use the drop-down unchecked, so neither may run
    // before it exists.
    _multiSlotDropDownFilter =
        make<MultiSlotDropDownFilter>(cast<ui::NestedView>(_view->componentsMap().get("cfcMultiSlot")), factory,
                                      Callback<>(), bound(this, &T::onMultiSlotDropDownFilterChange));
}

// Null stands both for a delegate that is gone and for a delegate without a train; callers treat
// the two alike.
Ref<ITrain> CYFilterStorageControllerZentile::train() const {
    const auto cyView = _cyView.lock();
    return cyView ? cyView->getTrain() : nullptr;
}

int CYFilterStorageControllerZentile::filterIndex() const {
    return _listSubCategoryContext->selectedIndex();
}

// Built from positions, not ids: main index 2 with sub index 0 gives "2_0", and no main selection
// gives "-1_0". After the lists change, the same string can therefore stand for another category.
std::string CYFilterStorageControllerZentile::categoryUId() const {
    return std::to_string(_listMainCategoryContext->selectedIndex()) + "_" +
           std::to_string(_listSubCategoryContext->selectedIndex());
}

void CYFilterStorageControllerZentile::setToggles(bool selected) {
    btnLocomotive->setSelected(selected);
    btnSwapLocomotive->setSelected(selected);
}

// Gives the position in the list last fetched, or -1 for an unknown id, which callers must clamp
// or test before indexing.
int CYFilterStorageControllerZentile::indexOfSet(const std::string& id) const {
    for (std::size_t i = 0; i < _mainListData.size(); ++i) {
        if (_mainListData[i]->id() == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CYFilterStorageControllerZentile::setFiltersSetId(const std::optional<std::string>& value) {
    _selectedCategoryId = value;
    if (!value) {
        reloadMainCategories();
        setToggles(false);
        _listMainCategoryContext->setSelectedIndex(0, true);
    } else if (*value == CYConsts::CAT_LOCOMOTIVES) {
        _cyFilters->getFiltersDataProviderTrains(train());
        setToggles(true);
        _listMainCategoryContext->setSelectedIndex(0, true);
    } else {
        reloadMainCategories();
        setToggles(false);
        // An id that the list lacks gives -1, which max turns into 0, the first category.
        _listMainCategoryContext->setSelectedIndex(std::max(indexOfSet(*value), 0), true);
    }
    // Has to follow the branches above, since reloadMainCategories may have replaced
    // _selectedCategoryId, and the filters are looked up by that id.
    reloadSubCategories();
    updateMessageBox();
}

// Fits the wagon categories to the current train and keeps the selection by id, because positions
// shift when categories come or go. With A, B, C and C selected at 2, a new list A, C selects C at
// 1. If the new list is A, B, the old index 2 is cut down to 1.
void CYFilterStorageControllerZentile::reloadMainCategories() {
    // Read before the new provider is set, while the selection still refers to the old list.
    const auto before = as<FiltersSetDTO>(_listMainCategoryContext->selectedItem().asObject());
    _mainListData = _cyFilters->getFiltersDataProviderWagons(train());
    int index = std::max(_listMainCategoryContext->selectedIndex(), 0);
    if (before) {
        if (const int found = indexOfSet(before->id()); found != -1) {
            index = found;
        }
    }
    // An empty list makes this -1, no selection, and the replacement category below then becomes
    // none.
    index = std::min(index, static_cast<int>(_mainListData.size()) - 1);
    listMainCategory->setDataProvider(ui::ListProvider::createFrom(_mainListData));
    _listMainCategoryContext->setSelectedIndex(index, true);
    _arrowController->update();
    // The train's parts can take a wagon category away, as a cargo wagon does the passengers'. The screen is kept
    // between visits, so this also meets a category chosen for an earlier train. The category selected in its place
    // is the one shown from now on.
    if (_selectedCategoryId && *_selectedCategoryId != CYConsts::CAT_LOCOMOTIVES &&
        !_cyFilters->getFilterSetDTOById(*_selectedCategoryId)) {
        const auto shown = index >= 0 ? _mainListData[index] : nullptr;
        _selectedCategoryId = shown ? std::optional(shown->id()) : std::nullopt;
    }
}

// Shows the filters of the chosen category and, when there is a train, refills the storage list.
// It also decides whether the tier menu is visible, so it must run again after a change of
// category or of the locomotive toggle.
void CYFilterStorageControllerZentile::reloadSubCategories() {
    const auto cyView = _cyView.lock();
    const bool addingLocomotive =
        _view->currentState() == IConstructionYardScreenControllerZentile::STATE_ADD_LOCOMOTIVE;
    // The tiers apply to locomotives, so the menu appears only while one is being added, or
    // swapped with the swap toggle pressed.
    _multiSlotDropDownFilter->setVisible((_locoSwapMode && btnSwapLocomotive->selected()) || addingLocomotive);
    int index = -1;
    if (_selectedCategoryId) {
        index = _listSubCategoryContext->selectedIndex();
        const auto before = as<FilterDTO>(_listSubCategoryContext->selectedItem().asObject());
        const auto dto = _cyFilters->getFilterSetDTOById(*_selectedCategoryId);
        // The id must be known to the filter structure by now. reloadMainCategories swaps out a
        // wagon category that the train has lost, so an unknown id here is treated as an error and
        // not as an empty list.
        if (!dto) {
            throw Exception("cy filterSet not exist for filtersSetId: " + *_selectedCategoryId);
        }
        const auto& filters = dto->filterDTOs();
        if (!filters.empty()) {
            // The old position is only a fallback, and the previous filter's id wins over it. With
            // 3 filters and an old index of 4, the index becomes 0, and then 2 if the previous
            // filter now sits at 2.
            if (index < 0 || index >= static_cast<int>(filters.size())) {
                index = 0;
            }
            for (std::size_t i = 0; before && i < filters.size(); ++i) {
                if (filters[i]->id() == before->id()) {
                    index = static_cast<int>(i);
                }
            }
        } else {
            index = 0;
        }
        listSubCategory->setDataProvider(ui::ListProvider::createFrom(filters));
    } else {
        // Without a category there are no filters, and index stays at -1.
        listSubCategory->setDataProvider(ui::ListProvider::createFrom(std::vector<Ref<FilterDTO>>{}));
    }
    // Select before refilling: onSubCategoryChange reads the index back through filterIndex().
    _listSubCategoryContext->setSelectedIndex(index, true);
    _arrowController->update();
    // Without a train the storage list is left as it is here; updateTrainParams can still fill it
    // by its own call to reloadStorageItems.
    if (train()) {
        onSubCategoryChange();
    }
}

void CYFilterStorageControllerZentile::onMainCategoryChange() {
    // A wagon category and the locomotives exclude each other, so picking from this list releases
    // both locomotive toggles.
    setToggles(false);
    const auto selected = as<FiltersSetDTO>(_listMainCategoryContext->selectedItem().asObject());
    _selectedCategoryId = selected ? std::optional(selected->id()) : std::nullopt;
    reloadSubCategories();
}

void CYFilterStorageControllerZentile::onSubCategoryChange() {
    reloadStorageItems(_selectedCategoryId, filterIndex());
}

// Keeps the toggles and the chosen category in agreement after a click. updateTrainParams shows
// exactly one of the two buttons, and that visibility tells whether the click can switch to the
// locomotives or only has its toggle state corrected.
void CYFilterStorageControllerZentile::onBtnLocomotiveChange() {
    if (btnLocomotive->visible()) {
        // Overwrites the toggles with what the category says, so a click alone cannot make them
        // disagree with it.
        setToggles(_selectedCategoryId == CYConsts::CAT_LOCOMOTIVES);
    } else if (btnSwapLocomotive->visible()) {
        const bool selected = btnSwapLocomotive->selected();
        const int mainIndex = _listMainCategoryContext->selectedIndex();
        // Switches only when something else was shown: either no category, or a wagon category
        // selected in the list. The category is set before the reload, which reads it.
        if (selected && (!_selectedCategoryId || mainIndex != -1)) {
            _selectedCategoryId = CYConsts::CAT_LOCOMOTIVES;
            _listMainCategoryContext->setSelectedIndex(-1, true);
            reloadSubCategories();
        } else if (!selected && mainIndex == -1) {
            setToggles(true);
            reloadSubCategories();
        }
    }
    updateMessageBox();
}

// Passes the cached rail type, train set and swap mode on to the entry builder. A direct call, as
// from a filter click, uses the values of the last updateTrainParams.
void CYFilterStorageControllerZentile::reloadStorageItems(const std::optional<std::string>& category, int index) {
    const auto cyView = _cyView.lock();
    if (!cyView) {
        return;
    }
    // Without a filter the list holds the buy tile alone.
    const auto filter = CYStorageEntries::filterFor(*_cyFilters, category, index, _trainSetDef);
    // Only nullopt stops here and leaves the list untouched. An optional that holds a null filter
    // passes this test and goes on to build, where no stored item matches it.
    if (!filter) {
        return;
    }
    CYStorageEntries::build(*cyView, *_storageModel, train(),
                            {category.value_or(""), *filter, _multiSlotDropDownFilter->selected(), _railType,
                             _locoSwapMode, categoryUId()});
    // Must follow build, because the message box asks the delegate how many items are visible.
    updateMessageBox();
}

// The index is ignored, since reloadStorageItems reads the choice from the drop-down itself.
void CYFilterStorageControllerZentile::onMultiSlotDropDownFilterChange(int /*selected*/) {
    refreshStorage();
}

// Forced, because the amounts in storage can change while the train stays the same, and the
// comparisons in updateTrainParams would not notice that.
void CYFilterStorageControllerZentile::refreshStorage() {
    updateTrainParams(true);
}

// Picks a new category only when the state has changed; otherwise the player's own choice is kept
// and merely fitted to the train again. Both cases then refill the storage list and refresh the
// message.
void CYFilterStorageControllerZentile::updateState(bool stateChanged) {
    const auto current = train();
    const std::string state = _view->currentState();
    if (stateChanged) {
        if (state == IConstructionYardScreenControllerZentile::STATE_ADD_LOCOMOTIVE) {
            _selectedCategoryId = CYConsts::CAT_LOCOMOTIVES;
        } else if (state == IConstructionYardScreenControllerZentile::STATE_ADD_WAGON) {
            const auto locomotive = current ? current->getLocoDefinition() : nullptr;
            _selectedCategoryId =
                locomotive && locomotive->hasTrainSet() ? CYConsts::CAT_WAGONS_SET : CYConsts::CAT_ALL;
        } else if (state == IConstructionYardScreenControllerZentile::STATE_FINISH) {
            _selectedCategoryId = std::nullopt;
        }
    }
    // Lines the lists up with the category, and may fill the storage with values cached from an
    // earlier train. The forced update after it refreshes those values and fills the list again,
    // so the order matters.
    setFiltersSetId(_selectedCategoryId);
    updateTrainParams(true);

    const auto cyView = _cyView.lock();
    ui::UIFactory* factory = cyView ? cyView->uiFactory() : nullptr;
    if (factory && current) {
        // Every step is drawn afresh: a step left over from a train that was complete would show an empty track as
        // ready.
        const int stepsDone = !current->getLocoDefinition() ? 0 : !TrainUtil::hasAllWagons(current) ? 1 : 3;
        const std::pair<ui::IHaveSkin*, const char*> steps[] = {{imgState1Icon, "32x32-number-one-icon-down"},
                                                                {imgState2Icon, "32x32-number-two-icon-down"},
                                                                {imgState3Icon, "32x32-number-three-icon-down"}};
        // Steps below stepsDone get the check mark. With a locomotive but wagons missing,
        // stepsDone is 1: step 0 is checked, 1 and 2 keep their numbers. A complete train gives 3,
        // so the last two are checked together.
        for (int step = 0; step < 3; ++step) {
            const auto [icon, pending] = steps[step];
            icon->setSkin(factory->getTexture(step < stepsDone ? "70x70-checked-green-icon-up" : pending));
        }
    }
    updateMessageBox();
}

// Refreshes what the panel caches about the train and refills the list if one of those values
// changed or the caller insists. Each old value is compared or saved before it is overwritten;
// assigning first would hide the change.
void CYFilterStorageControllerZentile::updateTrainParams(bool forceUpdate) {
    const auto current = train();
    const auto railType = railTypeOf(current);
    const bool railChanged = railType != _railType;
    _railType = railType;
    const auto set = current ? TrainUtil::getLocoTrainSetDef(current) : nullptr;
    // Compares identity, not content: another object describing the same set counts as a change
    // and costs one more refill.
    const bool setChanged = set.get() != _trainSetDef.get();
    _trainSetDef = set;
    const bool wasSwapMode = _locoSwapMode;
    // With a locomotive on the train, the locomotive list serves to swap it, so the swap button
    // takes the place of the plain one.
    if (current && current->getLocoDefinition()) {
        _locoSwapMode = true;
        btnLocomotive->setVisible(false);
        btnSwapLocomotive->setVisible(true);
    } else {
        _locoSwapMode = false;
        btnLocomotive->setVisible(true);
        btnSwapLocomotive->setVisible(false);
        // Without a locomotive the categories on offer may differ, so both lists are fitted again,
        // main list first because it can replace the category.
        reloadMainCategories();
        reloadSubCategories();
    }
    // The swap mode is compared too, because each entry carries it: adding or removing a
    // locomotive must rebuild the entries even if rail type and set stay equal.
    if (forceUpdate || railChanged || setChanged || wasSwapMode != _locoSwapMode) {
        reloadStorageItems(_selectedCategoryId, filterIndex());
    }
}

// The first matching case wins. The drop area hides the message whatever the list holds, a missing
// category in swap mode comes next, and an empty list last. If the delegate is gone, the list
// cannot be counted and the box is hidden.
void CYFilterStorageControllerZentile::updateMessageBox() {
    const auto cyView = _cyView.lock();
    if (scDragHere->visible()) {
        scMessageBox->setVisible(false);
    } else if (_locoSwapMode && !_selectedCategoryId) {
        scMessageBox->setVisible(true);
        lblMessage->setText(YardSupport::text("CY39"));
    } else if (cyView && cyView->getStorageCountOfVisibleItems() == 0) {
        scMessageBox->setVisible(true);
        lblMessage->setText(YardSupport::text("CY63"));
    } else {
        scMessageBox->setVisible(false);
    }
}

void CYFilterStorageControllerZentile::showCancelArea(bool visibility, bool /*selected*/) {
    const auto cyView = _cyView.lock();
    if (!cyView) {
        return;
    }
    if (visibility) {
        cyView->setStorageListVisibility(false);
        scDragHere->setVisible(true);
    } else {
        cyView->setStorageListVisibility(true);
        // Read before hiding, so that only a real change from shown to hidden rebuilds the list;
        // repeated hide calls stay cheap.
        const bool wasShown = scDragHere->visible();
        scDragHere->setVisible(false);
        if (wasShown) {
            refreshStorage();
        }
    }
    // Also covers the paths without a refresh: showing the area, and hiding one that was already
    // hidden.
    updateMessageBox();
}

void CYFilterStorageControllerZentile::onBtnShopTriggered() {
    if (const auto cyView = _cyView.lock()) {
        CYStorageEntries::openShop(*cyView, *_cyFilters, _selectedCategoryId, filterIndex(),
                                   _multiSlotDropDownFilter->selected());
    }
}

void CYFilterStorageControllerZentile::dispose() {
    // The category lists and the drop-down call back into this panel, which holds them.
    if (_multiSlotDropDownFilter) {
        // The member is cleared before unbindAll runs, so a second dispose finds null and skips
        // this step.
        std::exchange(_multiSlotDropDownFilter, nullptr)->unbindAll();
    }
    // filterIndex and categoryUId use these contexts unchecked, so neither they nor a reload may
    // be called after this.
    _listMainCategoryContext = nullptr;
    _listSubCategoryContext = nullptr;
    _arrowController = nullptr;
    unbindAll();
}

} // namespace duzeva::game
