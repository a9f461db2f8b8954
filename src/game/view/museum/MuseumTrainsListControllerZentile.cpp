/*
 * Shows the museum's locomotives as a list that the player narrows by type, collection state, era
 * level or a name search, and sorts by name or power. Nearly every control ends in updateFilters,
 * which rebuilds the list from the model and then hands it to updateSort; the sort buttons skip
 * the rebuild and only reorder what is there. The toggle groups, the search field and the
 * drop-down hold the current choices themselves, so the filter reads them afresh on each run.
 * Controls and groups are wired once in created, while init applies the choices that the opening
 * asked for and deinit undoes what must not outlive the visit.
 */
#include "game/view/museum/MuseumTrainsListControllerZentile.h"

#include "game/core/Config.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/LocomotiveEraId.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/museum/MuseumEvents.h"
#include "game/model/museum/MuseumModel.h"
#include "game/model/museum/MuseumTrainDetailViewData.h"
#include "game/model/museum/MuseumTrainsListViewData.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/tracking/ITrackingService.h"
#include "game/model/tracking/TrackingActions.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/museum/MuseumTrainsListItemRendererControllerZentile.h"
#include "game/view/widgets/MultiSlotDropDownFilter.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Sort.h"
#include "runtime/Text.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/control/button/ToggleGroup.h"
#include "ui/input/TextInputWrapper.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/View.h"

#include <algorithm>

namespace duzeva::game {

namespace {

/// The search waits for the player to stop typing for this long.
constexpr int SEARCH_DELAY_MS = 500;

// Falls back to the raw key when there is no localization, so searching and sorting still have a
// text to work on.
std::string localizedName(const LocomotiveDefinition& locomotive) {
    const auto localization = StaticContext::getLocalization();
    return localization ? localization->getString(locomotive.nameLocaKey()) : locomotive.nameLocaKey();
}

// Three-way result by number, used as the tie-break of both orders. It compares instead of
// subtracting, so ids far apart cannot overflow: 3 against 8 gives -1, 8 against 3 gives 1.
int compareIds(const LocomotiveDefinition& a, const LocomotiveDefinition& b) {
    if (a.intId() < b.intId()) {
        return -1;
    }
    return a.intId() > b.intId() ? 1 : 0;
}

} // namespace

void MuseumTrainsListControllerZentile::describe(ClassBuilder<MuseumTrainsListControllerZentile>& c) {
    using T = MuseumTrainsListControllerZentile;
    // btnFilter and its grpSubfilter are declared optional, as some views lack them, which is why
    // btnFilter is tested before each use. grpSubfilter needs no test of its own, because its
    // handler is attached only when btnFilter exists.
    c.base<BaseViewController>()
        .inject(&T::museumModel)
        .inject(&T::trackingService)
        .inject(&T::guiService)
        .view(&T::_view, "museumTrainsListView")
        .component(&T::listTrains, "listTrains")
        .component(&T::btnClose, "btnClose")
        .component(&T::btnBack, "btnBack")
        .component(&T::btnDisplayAll, "btnDisplayAll")
        .component(&T::btnDisplayCollected, "btnDisplayCollected")
        .component(&T::btnDisplayUncollected, "btnDisplayUncollected")
        .component(&T::btnDisplayNew, "btnDisplayNew")
        .component(&T::btnTypeAll, "btnTypeAll")
        .component(&T::btnSteam, "btnSteam")
        .component(&T::btnDiesel, "btnDiesel")
        .component(&T::btnElectric, "btnElectric")
        .component(&T::btnMaglev, "btnMaglev")
        .component(&T::btnHyperloop, "btnHyperloop")
        .component(&T::btnSortName, "btnSortName")
        .component(&T::btnSortPower, "btnSortPower")
        .component(&T::btnSortNameGrey, "btnSortNameGrey")
        .component(&T::btnSortPowerGrey, "btnSortPowerGrey")
        .component(&T::btnSearch, "btnSearch")
        .component(&T::tiSearch, "tiSearch")
        .component(&T::scSearchOpened, "scSearchOpened")
        .component(&T::btnFilter, "btnFilter")
        .component(&T::grpSubfilter, "grpSubfilter")
        .component(&T::cfcMultiSlot, "cfcMultiSlot")
        .extension(OptionalControls{{"btnFilter", "grpSubfilter"}});
}

// Wires everything that lasts as long as the controller. The order counts: the handlers lead to
// updateFilters, which uses the groups, the search wrapper, the drop-down and the list, so nothing
// here may trigger it before all of them are set up.
void MuseumTrainsListControllerZentile::created() {
    using T = MuseumTrainsListControllerZentile;
    BaseViewController::created();
    _onItemAction.add(bound(this, &T::onItemAction));
    btnClose->onTriggered().add(bound(this, &T::onBtnCloseTriggered));
    btnBack->onTriggered().add(bound(this, &T::onBtnBackTriggered));

    _btnDisplayGroup = make<ui::ToggleGroup>();
    for (ui::ICanBeSelected* button :
         {btnDisplayAll.get(), btnDisplayCollected.get(), btnDisplayUncollected.get(), btnDisplayNew.get()}) {
        _btnDisplayGroup->addToggle(button);
    }
    // The first choice is made before the handler is added, so it cannot start a filter run while
    // the search wrapper and the drop-down do not exist yet. The type group below follows the same
    // order.
    _btnDisplayGroup->setSelectedControl(btnDisplayAll);
    _btnDisplayGroup->onSelectedChanged().add(bound(this, &T::onBtnDisplayGroupSelected));

    _btnTypeGroup = make<ui::ToggleGroup>();
    for (ui::ICanBeSelected* button :
         {btnTypeAll.get(), btnSteam.get(), btnDiesel.get(), btnElectric.get(), btnMaglev.get(), btnHyperloop.get()}) {
        _btnTypeGroup->addToggle(button);
    }
    _btnTypeGroup->setSelectedControl(btnTypeAll);
    _btnTypeGroup->onSelectedChanged().add(bound(this, &T::onBtnTypeGroupSelected));

    btnSortName->onSelected().add(bound(this, &T::onBtnSortNameSelected));
    btnSortPower->onSelected().add(bound(this, &T::onBtnSortPowerSelected));
    // _activeButtons and _disabledButtons are parallel: the same index must mean the same order in
    // both, here 0 for name and 1 for power. A new order needs an entry in each, at the same
    // place.
    _activeButtons = {btnSortName, btnSortPower};
    btnSortNameGrey->onSelected().add(bound(this, &T::onBtnSortNameActivateSelected));
    btnSortPowerGrey->onSelected().add(bound(this, &T::onBtnSortPowerActivateSelected));
    _disabledButtons = {btnSortNameGrey, btnSortPowerGrey};

    // Every row must have its context before its first item.
    listTrains->setRendererContext(Value(static_cast<const Object*>(this)));
    listTrains->setControlClass(&classOf<MuseumTrainsListItemRendererControllerZentile>());

    btnSearch->onTriggered().add(bound(this, &T::toggleSearch));
    _tiSearchWrapper = make<ui::TextInputWrapper>(uiFactory(), tiSearch, SEARCH_DELAY_MS);
    _tiSearchWrapper->onDelayedChange.add(bound(this, &T::onSearchChanged));
    if (btnFilter) {
        btnFilter->onTriggered().add(bound(this, &T::onSubFilterTriggered));
    }

    // Power is the order to begin with. Nothing is sorted yet, as the list is first built by
    // updateFilters in init.
    _sortButton = btnSortPower;
    showCurrentOrder();
    _multiSlotDropDownFilter = make<MultiSlotDropDownFilter>(cfcMultiSlot, uiFactory(), Callback<>{},
                                                             bound(this, &T::onMultiSlotDropDownFilterChange));
}

// Runs on each opening. The requested choices go into the buttons before updateFilters, because
// the filter reads its type and display state from them.
void MuseumTrainsListControllerZentile::init() {
    BaseViewController::init();
    updateButtons(as<MuseumTrainsListViewData>(data()));
    museumModel->locomotiveAdded().add(bound(this, &MuseumTrainsListControllerZentile::onMuseumLocoAdded));
    museumModel->updateCurrentLocosInSO();
    updateFilters();
    trackingService->trackEvent(MuseumTrackingAction::MUSEUM_ENTRY);
}

IMuseumDelegate* MuseumTrainsListControllerZentile::museumDelegate() const {
    return museumModel;
}

// Applies the type and display that the opening asked for. Without such a request the player's
// earlier choices stay, and only the search field is brought back in line with its panel, since
// deinit hid it.
void MuseumTrainsListControllerZentile::updateButtons(MuseumTrainsListViewData* viewData) {
    const bool choose = viewData && (!viewData->eraId.empty() || !viewData->displayType.empty());
    if (choose) {
        // An old search would narrow the requested selection further, so it is reset and closed
        // first.
        _tiSearchWrapper->setText("");
        btnSearch->setSelected(false);
        scSearchOpened->setVisible(false);
    }
    _tiSearchWrapper->setVisible(scSearchOpened->visible());
    _tiSearchWrapper->updatePositionDelayed();
    if (!choose) {
        return;
    }
    const std::string& era = viewData->eraId;
    // A request that names only a display type selects btnTypeAll here, so the wanted state is
    // shown for all types. An era that matches none of the five ends there too.
    _btnTypeGroup->setSelectedControl(era == LocomotiveEraId::MAGLEV      ? btnMaglev
                                      : era == LocomotiveEraId::HYPERLOOP ? btnHyperloop
                                      : era == LocomotiveEraId::STEAM     ? btnSteam
                                      : era == LocomotiveEraId::DIESEL    ? btnDiesel
                                      : era == LocomotiveEraId::ELECTRIC  ? btnElectric
                                                                          : btnTypeAll);
    // Each request is used up once applied. Otherwise returning to this screen with the same view
    // data would override what the player has chosen since.
    viewData->eraId.clear();
    const std::string& display = viewData->displayType;
    if (display.empty()) {
        return;
    }
    // Reached only when a display type was asked for; a request with just an era leaves the
    // display group as it stands.
    _btnDisplayGroup->setSelectedControl(display == MuseumModel::COLLECTED     ? btnDisplayCollected
                                         : display == MuseumModel::NEW         ? btnDisplayNew
                                         : display == MuseumModel::UNCOLLECTED ? btnDisplayUncollected
                                                                               : btnDisplayAll);
    viewData->displayType.clear();
}

// Any other selection, or none at all, counts as ALL.
std::string MuseumTrainsListControllerZentile::getDisplayType() const {
    const auto selected = _btnDisplayGroup->selectedControl();
    if (selected == btnDisplayCollected) {
        return MuseumModel::COLLECTED;
    }
    if (selected == btnDisplayUncollected) {
        return MuseumModel::UNCOLLECTED;
    }
    return selected == btnDisplayNew ? MuseumModel::NEW : MuseumModel::ALL;
}

// Translates the selected type button into its era id. The caller has already made sure that some
// type is selected.
std::string MuseumTrainsListControllerZentile::selectedEra() const {
    const auto selected = _btnTypeGroup->selectedControl();
    if (selected == btnSteam) {
        return LocomotiveEraId::STEAM;
    }
    if (selected == btnDiesel) {
        return LocomotiveEraId::DIESEL;
    }
    if (selected == btnElectric) {
        return LocomotiveEraId::ELECTRIC;
    }
    if (selected == btnMaglev) {
        return LocomotiveEraId::MAGLEV;
    }
    return selected == btnHyperloop ? LocomotiveEraId::HYPERLOOP : "";
}

// Rebuilds the shown list from the current choices: the model narrows by type and display state,
// then the loop narrows by search text or by era level. With no type selected the source stays
// empty, and so does the list.
void MuseumTrainsListControllerZentile::updateFilters() {
    LocoStorage::Locos source;
    if (_btnTypeGroup->selectedControl()) {
        source = museumModel->getLocomotives(selectedEra(), getDisplayType());
    }
    const std::string search = text::toLower(_tiSearchWrapper->text());
    const int level = _multiSlotDropDownFilter->selected();

    // A new list each time: the detail may still walk the one shown before.
    _locomotivesArrayForSort = make<Locomotives>();
    // The keys hang on raw pointers into the list being built, so both are renewed together. Each
    // locomotive that goes into the list gets a key, which updateSort relies on when it calls
    // at().
    _nameKeys.clear();
    for (const auto& locomotive : source) {
        // The lower-cased name serves the search and the sort alike, so a name is localized once
        // per run and not in each comparison.
        std::string key = text::toLower(localizedName(*locomotive));
        // A search takes the place of the level filter; the two are never combined. The match may
        // be anywhere in the name and ignores case: "PRESS" becomes "press" and is found in
        // "express".
        if (!search.empty()) {
            if (key.find(search) == std::string::npos) {
                continue;
            }
        } else if (level >= 1) {
            // Levels below 1 do not filter. With level 3 chosen, a locomotive of level 2 is left
            // out, and so is one without an era level.
            const auto era = locomotive->eraLevelDef();
            if (!era || era->level() != level) {
                continue;
            }
        }
        _nameKeys.emplace(locomotive.get(), std::move(key));
        _locomotivesArrayForSort->items().push_back(locomotive);
    }
    showFilterActive();
    updateSort();
}

// Sorts in ascending order first and turns the result round when the current button is selected.
// Powers 10, 30, 20 become 10, 20, 30, or 30, 20, 10 when selected. Ties turn round as well: ids 1
// and 2 of equal power then come as 2, 1.
void MuseumTrainsListControllerZentile::updateSort() {
    auto& items = _locomotivesArrayForSort->items();
    if (_sortButton == btnSortName) {
        stableSort(items, [this](const Ref<LocomotiveDefinition>& a, const Ref<LocomotiveDefinition>& b) {
            return compareNames(_nameKeys.at(a.get()), *a, _nameKeys.at(b.get()), *b);
        });
    } else if (_sortButton == btnSortPower) {
        stableSort(items, [](const Ref<LocomotiveDefinition>& a, const Ref<LocomotiveDefinition>& b) {
            return comparePower(*a, *b);
        });
    }
    if (_sortButton && _sortButton->selected()) {
        std::ranges::reverse(items);
    }
    // The provider is made after the sorting, so the list control receives the rows in their final
    // order.
    listTrains->setDataProvider(ui::ListProvider::createFrom(_locomotivesArrayForSort));
}

// Expects keys that are already lower-cased. "Arrow" and "arrow" therefore compare as equal, and
// the ids decide: 7 comes before 12. This keeps the order the same from one run to the next.
int MuseumTrainsListControllerZentile::compareNames(const std::string& keyA, const LocomotiveDefinition& a,
                                                    const std::string& keyB, const LocomotiveDefinition& b) {
    const int names = text::compareUtf16(keyA, keyB);
    if (names != 0) {
        return names < 0 ? -1 : 1;
    }
    return compareIds(a, b);
}

// Lower power comes first; equal power falls back to the ids.
int MuseumTrainsListControllerZentile::comparePower(const LocomotiveDefinition& a, const LocomotiveDefinition& b) {
    if (a.power() != b.power()) {
        return a.power() < b.power() ? -1 : 1;
    }
    return compareIds(a, b);
}

// The button's selected state tells that a display filter is in force, not that the sub-filter
// panel is open. It is therefore derived from the group again after each click that could have
// changed it. Type and era level do not count.
void MuseumTrainsListControllerZentile::showFilterActive() {
    if (btnFilter) {
        btnFilter->setSelected(_btnDisplayGroup->selectedControl() != btnDisplayAll);
    }
}

// Shows the grey button of each order except the current one. With power current, index 0 shows
// the grey name button and index 1 hides the grey power button.
void MuseumTrainsListControllerZentile::showCurrentOrder() {
    for (std::size_t i = 0; i < _disabledButtons.size(); ++i) {
        _disabledButtons[i]->setVisible(_activeButtons[i] != _sortButton);
    }
}

void MuseumTrainsListControllerZentile::onBtnSortNameSelected(bool) {
    onActiveSortSelected(btnSortName);
}

void MuseumTrainsListControllerZentile::onBtnSortPowerSelected(bool) {
    onActiveSortSelected(btnSortPower);
}

// Handles a click on a sort button proper: its order becomes current, and its selected state,
// which updateSort reads, gives the direction.
void MuseumTrainsListControllerZentile::onActiveSortSelected(ui::ICanBeSelected* active) {
    // The grey buttons show the direction that each order would have; taking it over is no click on them.
    _copyingSortStates = true;
    for (std::size_t i = 0; i < _disabledButtons.size(); ++i) {
        _disabledButtons[i]->setSelected(_activeButtons[i]->selected());
    }
    // The flag has to fall again here, since onGreySortSelected ignores every change while it is
    // set.
    _copyingSortStates = false;
    _sortButton = active;
    showCurrentOrder();
    updateSort();
}

void MuseumTrainsListControllerZentile::onBtnSortNameActivateSelected(bool) {
    onGreySortSelected(btnSortNameGrey);
}

void MuseumTrainsListControllerZentile::onBtnSortPowerActivateSelected(bool) {
    onGreySortSelected(btnSortPowerGrey);
}

// A click on a grey button makes its order current without turning the direction: updateSort reads
// the selected state of the active counterpart, not that of the grey button.
void MuseumTrainsListControllerZentile::onGreySortSelected(ui::ICanBeSelected* grey) {
    if (_copyingSortStates) {
        return;
    }
    const auto found = std::ranges::find(_disabledButtons, Ref<ui::ICanBeSelected>(grey));
    if (found == _disabledButtons.end()) {
        return;
    }
    // The position in _disabledButtons picks the active button of the same order: grey name at 0
    // leads to btnSortName at 0.
    _sortButton = _activeButtons[static_cast<std::size_t>(found - _disabledButtons.begin())];
    showCurrentOrder();
    updateSort();
}

// Follows the selected state of btnSearch, so a caller that wants to close the search must
// deselect the button first, as onBtnBackTriggered does. Opening only moves the focus; closing
// resets the text and filters again, so that the rows the search had hidden come back.
void MuseumTrainsListControllerZentile::toggleSearch() {
    scSearchOpened->setVisible(btnSearch->selected());
    _tiSearchWrapper->setVisible(scSearchOpened->visible());
    showFilterActive();
    if (_tiSearchWrapper->visible()) {
        _tiSearchWrapper->setFocus();
        return;
    }
    _tiSearchWrapper->setText("");
    updateFilters();
}

void MuseumTrainsListControllerZentile::onSearchChanged() {
    // The change arrives with a delay, so the field may have been closed in the meantime. A player
    // who types and closes the search within the 500 ms would otherwise lose the type and display
    // choices to the resets below.
    if (!_tiSearchWrapper->visible()) {
        return;
    }
    // The search looks through every locomotive, whatever was chosen before.
    _btnTypeGroup->setSelectedControl(btnTypeAll);
    _btnDisplayGroup->setSelectedControl(btnDisplayAll);
    _multiSlotDropDownFilter->setSelected(0, false);
    // Needed even when all the choices already stood at their defaults, because then only the
    // search text has changed.
    updateFilters();
}

void MuseumTrainsListControllerZentile::onSubFilterTriggered() {
    grpSubfilter->setVisible(!grpSubfilter->visible());
    showFilterActive();
}

void MuseumTrainsListControllerZentile::onBtnDisplayGroupSelected(ui::ICanBeSelected*) {
    updateFilters();
}

void MuseumTrainsListControllerZentile::onBtnTypeGroupSelected(ui::ICanBeSelected*) {
    updateFilters();
}

void MuseumTrainsListControllerZentile::onMultiSlotDropDownFilterChange(int) {
    updateFilters();
}

// Redraws just the row of the new locomotive. The filters are not run again, so the row keeps its
// place and the rest of the list is left alone. A locomotive that the current filters hide has a
// negative index and needs no update.
void MuseumTrainsListControllerZentile::onMuseumLocoAdded(LocomotiveDefinition* locomotive) {
    const auto& provider = listTrains->dataProvider();
    if (!provider) {
        return;
    }
    const int index = provider->getItemIndex(Value(static_cast<const Object*>(locomotive)));
    if (index >= 0) {
        provider->dataProviderUpdate().dispatch(index);
    }
}

// On mobile the first press closes an open search and the next one closes the screen. Elsewhere
// the screen closes at once, even with the search open.
void MuseumTrainsListControllerZentile::onBtnBackTriggered() {
    if (scSearchOpened->visible() && Config::IS_MOBILE) {
        // toggleSearch reads this state, so it has to be set before the call.
        btnSearch->setSelected(false);
        toggleSearch();
        return;
    }
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

void MuseumTrainsListControllerZentile::onBtnCloseTriggered() {
    dispatch(make<CloseMuseumEvent>(CloseMuseumEvent::CLOSE));
}

// Receives the actions of the rows. Buying applies to locomotives only, so another kind of train
// part is ignored there, while the detail accepts any part.
void MuseumTrainsListControllerZentile::onItemAction(TrainPartDefinition* definition, std::string action) {
    if (action == MuseumTrainsListItemRendererControllerZentile::ACTION_BUY) {
        if (const auto locomotive = as<LocomotiveDefinition>(definition)) {
            dispatch(make<ShopOpenFromMuseumEvent>(ShopOpenFromMuseumEvent::REQUEST_OPEN, locomotive));
        }
    } else if (action == MuseumTrainsListItemRendererControllerZentile::ACTION_TRAIN_DETAIL) {
        // The detail gets its own copy of the rows as they are filtered and sorted now, so
        // stepping through it follows the order on screen and is not disturbed by later filtering.
        const auto& shown = _locomotivesArrayForSort->items();
        guiService->showViewScreen(ScreenName::MUSEUM_DETAIL,
                                   make<MuseumTrainDetailViewData>(
                                       definition, std::vector<Ref<TrainPartDefinition>>(shown.begin(), shown.end())));
    }
}

void MuseumTrainsListControllerZentile::deinit() {
    // The search's field floats over the whole game.
    _tiSearchWrapper->setVisible(false);
    // Pairs with the add in init. Without it a closed screen would go on reacting to new
    // locomotives.
    museumModel->locomotiveAdded().remove(bound(this, &MuseumTrainsListControllerZentile::onMuseumLocoAdded));
    BaseViewController::deinit();
}

// The members may still be null if created never ran, so each is tested before it is disposed.
void MuseumTrainsListControllerZentile::destroy() {
    if (_tiSearchWrapper) {
        _tiSearchWrapper->dispose();
        _tiSearchWrapper = nullptr;
    }
    // Each group and its buttons hold each other.
    for (Ref<ui::ToggleGroup>* group : {&_btnDisplayGroup, &_btnTypeGroup}) {
        if (*group) {
            (*group)->dispose();
            *group = nullptr;
        }
    }
    BaseViewController::destroy();
}

} // namespace duzeva::game
