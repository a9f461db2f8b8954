/*
 * Keeps the yard's storage list in step with the train and with the filters chosen by the player.
 * State changes, train changes and filter callbacks update the remembered category, subcategory,
 * rail type and train set, and showStorageItems() turns these into the displayed entries. State
 * and train updates pass through updateTrainParams() and refreshFilter(), while the filter
 * callbacks go straight to the list. The train itself is read from the yard's view, which is held
 * weakly, and dispose() must be called to break the callback cycle.
 */
#include "game/view/trains/assembly/filter/CYFilterStorageControllerMobile2Zentile.h"

#include "game/definitions/ITrain.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/filter/CYConsts.h"
#include "game/definitions/filter/FilterItem.h"
#include "game/model/assembly/CYConditions.h"
#include "game/model/items/FilterDTO.h"
#include "game/model/items/FiltersStructureCY.h"
#include "game/model/train/TrainUtil.h"
#include "game/view/items/FiltersCompositeView2Zentile.h"
#include "game/view/items/FiltersCompositeViewRendererZentile.h"
#include "game/view/trains/assembly/ICYFilterStorageControllerDelegateZentile.h"
#include "game/view/trains/assembly/IConstructionYardScreenControllerZentile.h"
#include "game/view/trains/assembly/filter/CYFilterStorageControllerZentile.h"
#include "game/view/trains/assembly/filter/CYStorageEntries.h"
#include "game/view/widgets/ListContexts.h"
#include "game/view/widgets/MultiSlotDropDownFilter.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

#include <utility>

namespace duzeva::game {
namespace {

using State = IConstructionYardScreenControllerZentile;

} // namespace

// Registers the control fields by name, so that mapComponents() in the constructor can fill them
// from the view.
void CYFilterStorageControllerMobile2Zentile::describe(ClassBuilder<CYFilterStorageControllerMobile2Zentile>& c) {
    using T = CYFilterStorageControllerMobile2Zentile;
    c.path("duzeva.game.view.construction_yard_zentile.controller_filterstorage."
           "CYFilterStorageControllerMobile2Zentile")
        .component(&T::btnShop, "btnShop")
        .component(&T::btnSend, "btnSend")
        .component(&T::scDragHere, "scDragHere");
}

CYFilterStorageControllerMobile2Zentile::CYFilterStorageControllerMobile2Zentile(
    ICYFilterStorageControllerDelegateZentile* cyView, Ref<ui::View> view, Ref<IStorageModel> storageModel)
    : _storageModel(std::move(storageModel)), _cyView(cyView), _view(std::move(view)) {
    using T = CYFilterStorageControllerMobile2Zentile;
    // Must come before the button checks below, which would otherwise find the fields empty. A
    // view may leave out either button, and its handler is then not bound.
    ui::ViewFactory::mapComponents(this, _view->componentsMap());
    if (btnShop) {
        btnShop->onTriggered().add(bound(this, &T::onBtnShopTriggered));
    }
    if (btnSend) {
        btnSend->onSelected().add(bound(this, &T::onSendToggleButtonChanged));
    }
    _filterCfcComponent = cast<ui::NestedView>(_view->componentsMap().get("cfcFilter"));
    _controller = make<FiltersCompositeView2Zentile>(_filterCfcComponent, cyView->uiFactory(),
                                                     &classOf<FiltersCompositeViewRendererZentile>(), false);
    _controller->onFilterChange().add(bound(this, &T::onSubCategoryChange));
    // The yard lists what fits the train, which a search would not narrow.
    _controller->hideSearch();
    _cyFilters = makeYardFilters();
    // The starting category, used until updateState() or a choice in the filter replaces it.
    _selectedCategoryId = CYConsts::CAT_LOCOMOTIVES;
    _multiSlotDropDownFilter = make<MultiSlotDropDownFilter>(
        cast<ui::NestedView>(_view->componentsMap().get("cfcMultiSlot")), cyView->uiFactory(), Callback<>(),
        bound(this, &T::onMultiSlotDropDownFilterChange));
}

// Asked for anew each time, so callers see the current train; null once the view is gone.
Ref<ITrain> CYFilterStorageControllerMobile2Zentile::train() const {
    const auto cyView = _cyView.lock();
    return cyView ? cyView->getTrain() : nullptr;
}

// No category counts as locomotives, so refreshFilter() has a data set to load before a choice
// exists.
bool CYFilterStorageControllerMobile2Zentile::isLocomotiveFilter() const {
    return !_selectedCategoryId || *_selectedCategoryId == CYConsts::CAT_LOCOMOTIVES;
}

std::string CYFilterStorageControllerMobile2Zentile::categoryUId() const {
    return _controller->categoryUId();
}

// With `stateChanged` false the player's category is kept and no position is forced, so
// refreshFilter() tries to stay on the current filter. A change of state resets the subcategory to
// the first and picks a category for the new state.
void CYFilterStorageControllerMobile2Zentile::updateState(bool stateChanged) {
    std::optional<Position> forced;
    bool showMain = false;
    const std::string state = _view->currentState();
    if (stateChanged) {
        _selectedSubCategoryIndex = 0;
        if (state == State::STATE_ADD_LOCOMOTIVE) {
            _selectedCategoryId = CYConsts::CAT_LOCOMOTIVES;
            forced = Position{0, 0};
        } else if (state == State::STATE_ADD_WAGON) {
            const auto current = train();
            const auto locomotive = current ? current->getLocoDefinition() : nullptr;
            // A locomotive with a train set opens on the set's wagons, placed second in the
            // filter, hence {1, 0}. Without a set, or without a locomotive, it opens on all wagons
            // at {0, 0}.
            const bool hasSet = locomotive && locomotive->hasTrainSet();
            _selectedCategoryId = hasSet ? CYConsts::CAT_WAGONS_SET : CYConsts::CAT_ALL;
            forced = hasSet ? Position{1, 0} : Position{0, 0};
            showMain = true;
        } else if (state == State::STATE_FINISH) {
            _selectedCategoryId = CYConsts::CAT_WAGONS_CARGO;
        }
    }
    _multiSlotDropDownFilter->setVisible(state == State::STATE_ADD_LOCOMOTIVE);
    updateTrainParams(forced, showMain, false);
}

// The rail type and train set are stored before the filter is refreshed, because
// showStorageItems() reads both while the refresh runs. A train that has all its wagons hides the
// filter and makes its main list unselectable.
void CYFilterStorageControllerMobile2Zentile::updateTrainParams(std::optional<Position> forcedFilterPosition,
                                                                bool showMainFilter, bool forceUpdate) {
    const auto current = train();
    const std::string rail = current ? TrainUtil::getRailType(current) : std::string();
    // An empty rail name becomes no value, so a missing train and a train without a rail type
    // compare as equal and do not count as a change.
    const std::optional<std::string> railType = rail.empty() ? std::nullopt : std::optional(rail);
    const bool railChanged = railType != _railType;
    _railType = railType;
    const auto set = current ? TrainUtil::getLocoTrainSetDef(current) : nullptr;
    // Compared by identity: another definition object counts as a change even if its contents
    // match.
    const bool setChanged = set.get() != _trainSetDef.get();
    _trainSetDef = set;
    const bool complete = current && TrainUtil::hasAllWagons(current);
    _controller->mainContext()->setSelectable(!complete);
    if (_filterCfcComponent) {
        _filterCfcComponent->setVisible(!complete);
    }
    refreshFilter(forcedFilterPosition, showMainFilter);
    if (forceUpdate || railChanged || setChanged) {
        showStorageItems();
    }
}

// Loads the filter data that suits the category and train, then redraws the list. A forced
// position wins over the current selection; with neither, the filter gets no position.
void CYFilterStorageControllerMobile2Zentile::refreshFilter(std::optional<Position> forcedFirstPosition,
                                                            bool showMainFilter) {
    // Locomotives, wagons of a set and other wagons each have their own key, chosen by the same
    // test as the data below.
    const std::string storeUid = isLocomotiveFilter() ? "cy_l" : (hasLocomotiveSet() ? "cy_ws" : "cy_w");
    const auto current = train();
    const auto data = isLocomotiveFilter() ? _cyFilters->getFiltersDataProviderTrains(current)
                                           : _cyFilters->getFiltersDataProviderWagons(current);
    if (!forcedFirstPosition) {
        if (const auto selected = as<FiltersSetDTO>(_controller->mainContext()->selectedItem().asObject())) {
            // The lists are rebuilt for each train, so the selected filter is found again by id.
            // If it now stands at index 2 with subcategory 1 chosen, the position is {2, 1}; if it
            // is no longer offered, it falls back to {0, 0}.
            Position position{0, 0};
            for (std::size_t i = 0; i < data.size(); ++i) {
                if (data[i]->id() == selected->id()) {
                    position = {static_cast<int>(i), _controller->selectedSubCategoryIndex()};
                }
            }
            forcedFirstPosition = position;
            // Someone looking at the main list should stay there, so this is read before
            // setFilterData() replaces the contents.
            showMainFilter =
                showMainFilter || _controller->currentContainerKey() == FiltersCompositeView2Zentile::CONT_MAIN;
        }
    }
    _controller->setFilterData(data, storeUid, forcedFirstPosition, nullptr, nullptr);
    if (showMainFilter) {
        _controller->show();
        _controller->onBackButton();
    }
    showStorageItems();
}

void CYFilterStorageControllerMobile2Zentile::onSubCategoryChange() {
    const auto selected = as<FiltersSetDTO>(_controller->mainContext()->selectedItem().asObject());
    // Without a selected set the previous category and index remain, and the list is not redrawn.
    if (!selected) {
        return;
    }
    _selectedCategoryId = selected->id();
    _selectedSubCategoryIndex = _controller->subContext()->selectedIndex();
    showStorageItems();
}

void CYFilterStorageControllerMobile2Zentile::onMultiSlotDropDownFilterChange(int /*selected*/) {
    showStorageItems();
}

// Storage can change while rail type and train set do not, so the redraw is forced. No position is
// forced, which keeps the player's filter.
void CYFilterStorageControllerMobile2Zentile::refreshStorage() {
    updateTrainParams(std::nullopt, false, true);
}

// The last step of each path: it reads the remembered choices, so callers must update those first.
// Without the yard's view it does nothing.
void CYFilterStorageControllerMobile2Zentile::showStorageItems() {
    const auto cyView = _cyView.lock();
    if (!cyView) {
        return;
    }
    if (!_selectedCategoryId && _selectedSubCategoryIndex == -1) {
        cyView->hideSendButtons();
        return;
    }
    // A category or index that names no filter leaves the list as it is.
    const auto filter =
        CYStorageEntries::filterFor(*_cyFilters, _selectedCategoryId, _selectedSubCategoryIndex, _trainSetDef);
    // Both levels are tested: there may be no result at all, or a result that holds no filter.
    if (!filter || !*filter) {
        return;
    }
    CYStorageEntries::build(*cyView, *_storageModel, train(),
                            {_selectedCategoryId.value_or(""), *filter, _multiSlotDropDownFilter->selected(), _railType,
                             false, categoryUId()});
    // Hidden after the rebuild, since the send buttons belonged to the entries shown before.
    cyView->hideSendButtons();
}

// The shop is unavailable just while the send toggle is both enabled and selected. A disabled
// toggle leaves the shop open even if it is still selected.
void CYFilterStorageControllerMobile2Zentile::onSendToggleButtonChanged(bool /*selected*/) {
    if (!btnSend || !btnShop) {
        return;
    }
    btnShop->setEnabled(btnSend->enabled() ? !btnSend->selected() : true);
}

// The drop area takes the place of the storage list, so the two are shown in turn: `visibility`
// true hides the list and shows the area.
void CYFilterStorageControllerMobile2Zentile::showCancelArea(bool visibility, bool /*selected*/) {
    if (const auto cyView = _cyView.lock()) {
        cyView->setStorageListVisibility(!visibility);
    }
    scDragHere->setVisible(visibility);
}

void CYFilterStorageControllerMobile2Zentile::close() {
    _controller->close(true);
}

// Each member is emptied before it is torn down, so a second call skips it. The panel's own
// bindings go last, once the filters that call them have been released.
void CYFilterStorageControllerMobile2Zentile::dispose() {
    // The filter bar calls back into this panel, which holds it: both let go here, or neither is ever freed.
    if (_controller) {
        std::exchange(_controller, nullptr)->dispose();
    }
    if (_multiSlotDropDownFilter) {
        std::exchange(_multiSlotDropDownFilter, nullptr)->unbindAll();
    }
    unbindAll();
}

// Hands over the same category, subcategory and slot choice as the list uses, so the shop opens on
// what the player was looking at.
void CYFilterStorageControllerMobile2Zentile::onBtnShopTriggered() {
    if (const auto cyView = _cyView.lock()) {
        CYStorageEntries::openShop(*cyView, *_cyFilters, _selectedCategoryId, _selectedSubCategoryIndex,
                                   _multiSlotDropDownFilter->selected());
    }
}

} // namespace duzeva::game
