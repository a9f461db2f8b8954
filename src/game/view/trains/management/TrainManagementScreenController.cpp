/*
 * Lists the player's trains on three tabs and keeps the tab counters, the caption and the buttons
 * for adding a train or a slot in step with the list. A model event, a filter change and a tab
 * switch all end in showTrains, which rebuilds everything for the tab named by _viewState. There
 * createTrainsDTOs wraps and sorts the trains and adds the free slots, filter drops what does not
 * match, and the list controller gets the result. The list and the tab counters share the test in
 * passes, so both follow the same search or filter.
 */
#include "game/view/trains/management/TrainManagementScreenController.h"

#include "game/core/CargoType.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/LocomotiveEraId.h"
#include "game/model/assembly/AssemblyEvents.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/international/InternationalEvents.h"
#include "game/model/player/DuzevaPlayerVO.h"
#include "game/model/player/GameComponents.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/PlayerModelEvent.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/station/ExtensionData.h"
#include "game/model/station/IExtensionsModel.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainType.h"
#include "game/model/train/TrainViewData.h"
#include "game/model/video/IVideoRewardService.h"
#include "game/model/video/VideoRewardType.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/trains/TrainSlotDTO.h"
#include "game/view/trains/management/TrainsFilterController.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Sort.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/control/button/ToggleGroup.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

#include <cmath>

namespace duzeva::game {

namespace {

/// What differs between the three tabs.
struct TabKind {
    const char* viewState;
    const char* trainType;
    // Read both by updateSlotButtons, to see whether another extension can be had, and by
    // onButtonAddSlot, to open the shop. One value for both keeps the button and the shop on the
    // same extension.
    const char* slotExtensionTypeId;
    // A localization key. It is shown as it stands when there is no localization.
    const char* captionKey;
};

constexpr TabKind LOCAL_TAB{TrainManagementViewState::LOCAL_TRAINS, TrainType::LOCAL, "30", "OM34"};
constexpr TabKind INTERNATIONAL_TAB{TrainManagementViewState::INTERNATIONAL_TRAINS, TrainType::IT, "98", "OM35"};
constexpr TabKind DEPOT_TAB{TrainManagementViewState::DEPOT_TRAINS, TrainType::DEPOT, "71", "OM36"};

// Gives the sign of the comparison instead of a difference, because 10.2 minus 10.7 cut down to an
// int would be 0 and make the two look equal. NaN compares equal to everything here: among 5, NaN
// and 3 it ties with both others although 3 is less than 5, which is no usable order.
int compareNumbers(double a, double b) {
    if (a < b) {
        return -1;
    }
    return a > b ? 1 : 0;
}

// A train without a locomotive is not a hyperloop, so the material filter can still accept it.
bool isHyperloop(const TrainModel& train) {
    const auto locomotive = train.getLocoDefinition();
    return locomotive && locomotive->eraId() == LocomotiveEraId::HYPERLOOP;
}

} // namespace

// Trains on a rail come before those without one, whose rail id is -1, and within each group the
// earlier arrival comes first. A train with rail -1 and arrival 50 compared with one on rail 2 and
// arrival 100 gives 1, so the second leads although it arrives later.
int TrainsSortFunctions::compareTrains(const TrainSlotDTO& a, const TrainSlotDTO& b) {
    const TrainModel& first = *a.trainModel();
    const TrainModel& second = *b.trainModel();
    const bool firstOnRail = first.railId() != -1;
    const bool secondOnRail = second.railId() != -1;
    if (firstOnRail != secondOnRail) {
        return firstOnRail ? -1 : 1;
    }
    return compareNumbers(first.arrival(), second.arrival());
}

// Orders by depot time, smallest first. A missing time is NaN and is taken as 0, which keeps the
// order consistent and puts such a train ahead of those with a positive time.
int TrainsSortFunctions::compareDepotTrains(const TrainSlotDTO& a, const TrainSlotDTO& b) {
    const auto depotTime = [](const TrainSlotDTO& slot) {
        const double time = slot.trainModel()->depotTime();
        return std::isnan(time) ? 0.0 : time;
    };
    return compareNumbers(depotTime(a), depotTime(b));
}

void TrainManagementScreenController::describe(ClassBuilder<TrainManagementScreenController>& c) {
    // lblFreeSlots is the one control that a layout may leave out, hence the null test in
    // showTrains. The others are used without one.
    c.base<BaseViewController>()
        .inject(&TrainManagementScreenController::_guiService)
        .inject(&TrainManagementScreenController::_trainsModel)
        .inject(&TrainManagementScreenController::_friendModel)
        .inject(&TrainManagementScreenController::_contractorsModel)
        .inject(&TrainManagementScreenController::_playerModel)
        .inject(&TrainManagementScreenController::_timeService)
        .inject(&TrainManagementScreenController::videoRewardService)
        .inject(&TrainManagementScreenController::extensionsModel)
        .view(&TrainManagementScreenController::_view, "trainManagementView_xml_NEW")
        .component(&TrainManagementScreenController::btnClose, "btnClose")
        .component(&TrainManagementScreenController::lblCaptionCategory, "lblCaptionCategory")
        .component(&TrainManagementScreenController::lblFreeSlots, "lblFreeSlots")
        .component(&TrainManagementScreenController::btnLocalTrains, "btnLocalTrains")
        .component(&TrainManagementScreenController::btnInternationalTrains, "btnInternationalTrains")
        .component(&TrainManagementScreenController::btnDepotTrains, "btnDepotTrains")
        .component(&TrainManagementScreenController::btnInternationalHistory, "btnInternationalHistory")
        .component(&TrainManagementScreenController::btnAddTrain, "btnAddTrain")
        .component(&TrainManagementScreenController::btnBuyTrainSlot, "btnBuyTrainSlot")
        .extension(OptionalControls{{"lblFreeSlots"}});
}

void TrainManagementScreenController::created() {
    BaseViewController::created();
    // The three train events and the three slot events all lead to the same full refresh,
    // whichever tab is open. The counters on the other tabs change too, so the handlers do not
    // look at which type was affected.
    addContextListener(TrainsModelEvent::TRAIN_STATE_CHANGED,
                       bound(this, &TrainManagementScreenController::onTrainTypeChanged));
    addContextListener(TrainsModelEvent::TRAIN_SUBSTATE_CHANGED,
                       bound(this, &TrainManagementScreenController::onTrainTypeChanged));
    addContextListener(TrainsModelEvent::TRAIN_TYPE_CHANGED,
                       bound(this, &TrainManagementScreenController::onTrainTypeChanged));
    addContextListener(PlayerModelEvent::TRAINS_SLOTS_CHANGED_LOCAL,
                       bound(this, &TrainManagementScreenController::onTrainSlotChanged));
    addContextListener(PlayerModelEvent::TRAINS_SLOTS_CHANGED_INTERNATIONAL,
                       bound(this, &TrainManagementScreenController::onTrainSlotChanged));
    addContextListener(PlayerModelEvent::TRAINS_SLOTS_CHANGED_DEPOT,
                       bound(this, &TrainManagementScreenController::onTrainSlotChanged));

    btnClose->onTriggered().add(bound(this, &TrainManagementScreenController::onBtnCloseTriggered));
    btnInternationalHistory->onTriggered().add(
        bound(this, &TrainManagementScreenController::onButtonInternationalHistory));
    btnAddTrain->onTriggered().add(bound(this, &TrainManagementScreenController::onButtonAddTrain));
    btnBuyTrainSlot->onTriggered().add(bound(this, &TrainManagementScreenController::onButtonAddSlot));

    _slotsGroup = make<ui::ToggleGroup>();
    _slotsGroup->addToggle(btnLocalTrains);
    _slotsGroup->addToggle(btnInternationalTrains);
    _slotsGroup->addToggle(btnDepotTrains);
    _slotsGroup->setSelectedControl(btnLocalTrains);
    // Only now, so that the first selection is no switch.
    _slotsGroup->onSelectedChanged().add(bound(this, &TrainManagementScreenController::onButtonSwitch));

    // Used in both directions: showTrains finds the button for a view state, and onButtonSwitch
    // finds the view state for the selected button. A new tab needs an entry here as well as a
    // toggle in the group.
    _switchedButtons = {{TrainManagementViewState::LOCAL_TRAINS, btnLocalTrains},
                        {TrainManagementViewState::INTERNATIONAL_TRAINS, btnInternationalTrains},
                        {TrainManagementViewState::DEPOT_TRAINS, btnDepotTrains}};

    _listController = addSubController(make<TrainsListController>(_view->componentsMap(), this));
    // Has to exist before the first showTrains, since the list and the tab counters both ask it
    // whether a filter is active.
    _filterController = addSubController(make<TrainsFilterController>(_view->componentsMap()));
    _filterController->onChange.add(bound(this, &TrainManagementScreenController::onSearchChange));
    refreshButtonsVisibility();
}

void TrainManagementScreenController::init() {
    BaseViewController::init();
    _isShown = true;
    const auto config = as<TrainManagementViewConfig>(data());
    // Without a config nothing is redrawn and the tab stays as it was.
    if (!config) {
        return;
    }
    _listController->resetTrainStates();
    // A tab named by the config wins, then the tab from an earlier showing, and only a first
    // showing without either falls back to the local trains.
    if (!config->viewState.empty()) {
        _viewState = config->viewState;
        // A later showing with the same data keeps the tab that the player chose since.
        config->viewState.clear();
    } else if (_viewState.empty()) {
        _viewState = TrainManagementViewState::LOCAL_TRAINS;
    }
    updateView();
}

void TrainManagementScreenController::deinit() {
    // Cleared first, so that a search still waiting for its pause finds the screen closed and
    // leaves the list alone.
    _isShown = false;
    BaseViewController::deinit();
    // showTrains turns this on for the international tab. Closing from that tab would leave it on
    // if it were not reset here.
    _guiService->setInITOverview(false);
}

void TrainManagementScreenController::destroy() {
    // Null when created has not run.
    if (_slotsGroup) {
        _slotsGroup->dispose();
    }
    BaseViewController::destroy();
}

// The order matters. refreshButtonsVisibility sets the history button by feature alone, and
// showTrains then corrects it for the current tab. Run the other way round, the button could
// appear on the local or depot tab of a layout that is not mobile.
void TrainManagementScreenController::updateView() {
    refreshButtonsVisibility();
    showTrains();
}

void TrainManagementScreenController::refreshButtonsVisibility() {
    // Without a GameComponents instance every feature counts as shown.
    const auto shown = [](const char* feature) {
        const auto& components = GameComponents::instance;
        return !components || components->getFeatureState(feature) == GameComponents::STATE_SHOW;
    };
    btnInternationalTrains->setVisible(shown(GameComponents::CONTRACTORS));
    btnInternationalHistory->setVisible(shown(GameComponents::CONTRACTORS));
    btnDepotTrains->setVisible(shown(GameComponents::DEPOT));
}

// Appends one entry per train and then one empty entry per free slot. A train may take several
// slots, so slots are counted, not trains: with 5 slots and two trains taking 2 and 1, the list
// gets two trains and two empty entries.
void TrainManagementScreenController::createTrainsDTOs(std::vector<Value>& listData, const std::string& trainType,
                                                       int slotCount, bool isInternational) {
    std::vector<Ref<TrainSlotDTO>> slots;
    int occupied = 0;
    // Asked once before the loop, as the answer is the same for each train. The service may be
    // null, which counts as not supported.
    const bool videoSupported = isInternational && videoRewardService &&
                                videoRewardService->getAvailability(VideoRewardType::IT_TRAIN_SPEEDUP).isSupported();
    for (const auto& train : _trainsModel->getTrainsByType(trainType)) {
        const auto dto = make<TrainSlotDTO>(train, _timeService, _contractorsModel, _friendModel);
        if (isInternational) {
            dto->setVideoRewardsSupported(videoSupported);
        }
        slots.push_back(dto);
        occupied += train->slots();
    }
    const bool depot = trainType == TrainType::DEPOT;
    // The sort is stable, so trains that compare equal keep the model's order and do not swap
    // places each time the list is rebuilt.
    stableSort(slots, [depot](const Ref<TrainSlotDTO>& a, const Ref<TrainSlotDTO>& b) {
        return depot ? TrainsSortFunctions::compareDepotTrains(*a, *b) : TrainsSortFunctions::compareTrains(*a, *b);
    });
    for (const auto& slot : slots) {
        listData.emplace_back(slot);
    }
    // Adds nothing when the trains already fill or exceed the slots. The empty value is what
    // filter later recognises as no train.
    for (; occupied < slotCount; ++occupied) {
        listData.emplace_back();
    }
}

void TrainManagementScreenController::showTrains() {
    std::vector<Value> listData;
    // Outside mobile the history button belongs to the international tab alone: it is hidden here
    // and shown again in that branch. On mobile it keeps what refreshButtonsVisibility decided.
    if (!ui::ViewFactory::isMobile()) {
        btnInternationalHistory->setVisible(false);
    }
    const auto player = _playerModel->duzevaPlayer();
    int freeSlots = 0;
    if (_viewState == TrainManagementViewState::DEPOT_TRAINS) {
        _guiService->setInITOverview(false);
        createTrainsDTOs(listData, TrainType::DEPOT, player->trainSlotsCountDepot(), false);
        listData = filter(listData);
        // Taken from the model and not from the list, so an active filter does not change the
        // number. With 6 slots and 4 occupied it is 2.
        freeSlots = player->trainSlotsCountDepot() - _trainsModel->numSlotsOccupied(TrainType::DEPOT);
        updateSlotButtons(freeSlots, DEPOT_TAB.slotExtensionTypeId, DEPOT_TAB.captionKey);
    } else if (_viewState == TrainManagementViewState::INTERNATIONAL_TRAINS) {
        _trainsModel->setHasSeenItOverview(true);
        // Each branch sets this flag, so leaving the international tab turns it off without any
        // code in onButtonSwitch.
        _guiService->setInITOverview(true);
        createTrainsDTOs(listData, TrainType::IT, player->trainSlotsCountIt(), true);
        listData = filter(listData);
        freeSlots = player->trainSlotsCountIt() - _trainsModel->numSlotsOccupied(TrainType::IT);
        btnInternationalHistory->setVisible(true);
        updateSlotButtons(freeSlots, INTERNATIONAL_TAB.slotExtensionTypeId, INTERNATIONAL_TAB.captionKey);
    } else if (_viewState == TrainManagementViewState::LOCAL_TRAINS) {
        _guiService->setInITOverview(false);
        createTrainsDTOs(listData, TrainType::LOCAL, player->trainSlotsCountLocal(), false);
        listData = filter(listData);
        freeSlots = player->trainSlotsCountLocal() - _trainsModel->numSlotsOccupied(TrainType::LOCAL);
        updateSlotButtons(freeSlots, LOCAL_TAB.slotExtensionTypeId, LOCAL_TAB.captionKey);
    }
    // Exactly one of the two buttons is visible. This reads what updateSlotButtons has just set,
    // so it has to come after the branches.
    btnAddTrain->setVisible(!btnBuyTrainSlot->visible());
    _listData = listData;
    _listController->setListData(listData);

    // Selecting from code can raise the change signal as well, and onButtonSwitch then derives
    // _viewState from the selected button. _viewState therefore has to be final by now. An unknown
    // state selects nothing, and no button then matches, so the state is kept.
    const auto selected = _switchedButtons.find(_viewState);
    _slotsGroup->setSelectedControl(selected == _switchedButtons.end() ? nullptr : selected->second.get());

    // Gives text such as "3/5". While a filter is active, the first number covers only the slots
    // of matching trains, and the second stays the full slot count.
    const auto tabText = [this](const char* trainType, int slotCount) {
        return std::to_string(getCurrentTrainsCount(trainType)) + "/" + std::to_string(slotCount);
    };
    btnLocalTrains->setText(tabText(TrainType::LOCAL, player->trainSlotsCountLocal()));
    btnInternationalTrains->setText(tabText(TrainType::IT, player->trainSlotsCountIt()));
    btnDepotTrains->setText(tabText(TrainType::DEPOT, player->trainSlotsCountDepot()));
    if (lblFreeSlots) {
        lblFreeSlots->setText(std::to_string(freeSlots));
    }
}

void TrainManagementScreenController::updateSlotButtons(int freeSlots, const char* extensionTypeId,
                                                        const char* captionKey) {
    // Less than one instead of equal to zero, because the occupied slots may exceed the slot count
    // and make the number negative.
    btnBuyTrainSlot->setVisible(freeSlots < 1);
    if (btnBuyTrainSlot->visible()) {
        // With no further extension to buy, the button stays visible but cannot be pressed.
        btnBuyTrainSlot->setEnabled(extensionsModel->getNextExtension(ObjectType::PLAYER, extensionTypeId) != nullptr);
    }
    const auto localization = StaticContext::getLocalization();
    lblCaptionCategory->setText(localization ? localization->getString(captionKey) : captionKey);
}

// Decides whether one train survives the current search or filter. matches is optional and is
// written only in the search state, so a caller that needs it sets a start value itself. Both
// callers ask isActive first, so the default state is not their way of showing everything.
bool TrainManagementScreenController::passes(const TrainModel& train, int* matches) const {
    switch (_filterController->currentState) {
    case FilterControllerState::SEARCH: {
        // One matching part is enough for the train to pass. The count itself is handed back for
        // filter to store on the slot.
        const int count = FindTrainPartHelper::findPartsCount(train, _filterController->searchText());
        if (matches) {
            *matches = count;
        }
        return count != 0;
    }
    case FilterControllerState::FILTER:
        return _filter(train);
    case FilterControllerState::DEFAULT:
        return false;
    }
    // Reached only with a value outside the enumerators above.
    return false;
}

// With no active filter the list comes back unchanged, free slots included. With one, the empty
// entries go as well: three trains and two free slots, with one train matching, leave a single
// row.
std::vector<Value> TrainManagementScreenController::filter(const std::vector<Value>& listData) const {
    if (!_filterController->isActive()) {
        return listData;
    }
    std::vector<Value> kept;
    for (const Value& item : listData) {
        const auto slot = as<TrainSlotDTO>(item.asObject());
        if (!slot) {
            continue;
        }
        int matches = 0;
        const bool pass = passes(*slot->trainModel(), &matches);
        // The count is stored even for a slot that is then dropped. No old count can linger,
        // because createTrainsDTOs makes new slot objects for each rebuild.
        if (_filterController->currentState == FilterControllerState::SEARCH) {
            slot->setFilterCount(matches);
        }
        if (pass) {
            kept.push_back(item);
        }
    }
    return kept;
}

// The groups overlap in one place. A hyperloop train carrying people passes both GOLD and
// HYPERLOOP, while one carrying cargo passes HYPERLOOP only, because MATERIAL leaves it out.
bool TrainManagementScreenController::_filter(const TrainModel& train) const {
    switch (_filterController->trainType) {
    case FilterTrainType::GOLD:
        return train.cargoType() == CargoType::PEOPLE;
    case FilterTrainType::MATERIAL:
        return train.cargoType() == CargoType::CARGO && !isHyperloop(train);
    case FilterTrainType::HYPERLOOP:
        return isHyperloop(train);
    case FilterTrainType::NULL_TYPE:
        return true;
    }
    return true;
}

// Counts slots in both cases, so the number can be set against the slot count: a matching train
// that takes two slots adds 2. With a filter on, each train is tested by the same passes as the
// list.
int TrainManagementScreenController::getCurrentTrainsCount(const std::string& trainType) const {
    if (!_filterController->isActive()) {
        return _trainsModel->numSlotsOccupied(trainType);
    }
    int count = 0;
    for (const auto& train : _trainsModel->getTrainsByType(trainType)) {
        if (passes(*train)) {
            count += train->slots();
        }
    }
    return count;
}

void TrainManagementScreenController::onSearchChange(TrainsFilterController* /*filter*/) {
    // The search waits for a pause in the typing, which may end after the screen has closed.
    if (_isShown) {
        showTrains();
    }
}

void TrainManagementScreenController::onBtnCloseTriggered() {
    // Reset on the way out, so the next showing does not start with the old search or filter.
    _filterController->setToDefaultState();
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

void TrainManagementScreenController::onButtonInternationalHistory() {
    dispatch(make<InternationalTrainsEvent>(InternationalTrainsEvent::IT_TRAINS_HISTORY_REQUEST));
}

void TrainManagementScreenController::onButtonAddTrain() {
    // Sent without a train id, unlike the edit action of the detail screen, which names the train
    // to open.
    dispatch(make<ConstructionYardEvent>(ConstructionYardEvent::OPEN_TRAIN_IN_CONSTRUCTION_YARD));
}

void TrainManagementScreenController::onButtonAddSlot() {
    // Stays null when _viewState names none of the three tabs, and then no shop is opened.
    const char* extensionTypeId = nullptr;
    if (_viewState == TrainManagementViewState::LOCAL_TRAINS) {
        extensionTypeId = LOCAL_TAB.slotExtensionTypeId;
    } else if (_viewState == TrainManagementViewState::INTERNATIONAL_TRAINS) {
        extensionTypeId = INTERNATIONAL_TAB.slotExtensionTypeId;
    } else if (_viewState == TrainManagementViewState::DEPOT_TRAINS) {
        extensionTypeId = DEPOT_TAB.slotExtensionTypeId;
    }
    if (extensionTypeId) {
        dispatch(make<ShopOpenExtensionEvent>(ShopOpenExtensionEvent::OPEN_SHOP_NEW_EXTENSIONS, extensionTypeId));
    }
}

// Reads the selection from the group and ignores the argument. If no button matches, _viewState
// keeps its value and the same tab is drawn again.
void TrainManagementScreenController::onButtonSwitch(ui::ICanBeSelected* /*selected*/) {
    const auto selected = _slotsGroup->selectedControl();
    for (const auto& [viewState, button] : _switchedButtons) {
        // The cast brings the button to the interface type that the group holds, so that both
        // sides of the comparison point to the same base.
        if (selected.get() == static_cast<ui::ICanBeSelected*>(button.get())) {
            _viewState = viewState;
        }
    }
    // The train states are reset before the new tab is drawn, in the same order as in init.
    _listController->resetTrainStates();
    showTrains();
}

// Goes through updateView and not straight to showTrains, so the visibility of the tab buttons is
// worked out again too.
void TrainManagementScreenController::onTrainTypeChanged(core::DispatcherEvent* /*event*/) {
    updateView();
}

void TrainManagementScreenController::onTrainSlotChanged(core::DispatcherEvent* /*event*/) {
    updateView();
}

} // namespace duzeva::game
