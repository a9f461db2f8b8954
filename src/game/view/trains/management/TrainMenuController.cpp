/*
 * Keeps the action menu of a train row in step with its train, and fills the entries that picture
 * an international train's receivers. update() binds a slot and listens to its train; a state or
 * substate signal leads through onTrainStateChange, which picks an entry list, to showButtons,
 * which makes the matching controls visible. The open flag is held by the delegate under the
 * train's uid, so code that changes it tells the delegate first and then calls updateMenuControls
 * to read it back. Button presses leave through report(). The receiver entries get the same
 * delegate as their context and give their pictures back when it is deinitialised or they are
 * destroyed.
 */
#include "game/view/trains/management/TrainMenuController.h"

#include "game/core/StaticContext.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/friends/IFriendData.h"
#include "game/model/player/GameComponents.h"
#include "game/model/player/PlayerBonuses.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainRideData.h"
#include "game/model/train/TrainState.h"
#include "game/model/train/TrainType.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/trains/ITrainViewRendererDelegate.h"
#include "game/view/trains/TrainSlotDTO.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/scroller/Scroller.h"
#include "ui/layout/UILayout.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

namespace {

// These two entries are named apart because showButtons ties each to a feature: the depot one to
// DEPOT, the international one to CONTRACTORS.
constexpr const char* SEND_TO_DEPOT = "btnSendToDepot";
constexpr const char* SEND_TO_INTERNATIONAL = "btnSendToInternational";

// Without a GameComponents instance a feature counts as shown, so the menu then leaves out no
// entry.
int featureState(const char* feature) {
    return GameComponents::instance ? GameComponents::instance->getFeatureState(feature) : GameComponents::STATE_SHOW;
}

} // namespace

// The strings must match the names in the view's components map, since showButtons looks the
// controls up by them; a name the view lacks is passed over.
const TrainMenuController::Entries TrainMenuController::LOCAL_BUTTONS_IDLE = {
    "btnSendToInternational", "btnSendToDepot", "btnEditTrain", "btnDisassembleTrain"};
// Copied from the list above during static initialisation, which runs from top to bottom within a
// source file, so each mobile list has to stay below the one it copies.
const TrainMenuController::Entries TrainMenuController::LOCAL_BUTTONS_IDLE_MOBILE = LOCAL_BUTTONS_IDLE;
const TrainMenuController::Entries TrainMenuController::LOCAL_BUTTONS_TO_DESTINATION = {"btnCancelTrain",
                                                                                        "btnTrainRide"};
const TrainMenuController::Entries TrainMenuController::LOCAL_BUTTONS_TO_STATION = {"btnTrainRide"};
const TrainMenuController::Entries TrainMenuController::INTER_BUTTONS_IDLE = {"btnSendToStation", "btnSendToDepot",
                                                                              "btnEditTrain", "btnDisassembleTrain"};
const TrainMenuController::Entries TrainMenuController::INTER_BUTTONS_IDLE_MOBILE = INTER_BUTTONS_IDLE;
// listFriends is a list rather than a button, but it is switched on and off like the other
// entries.
const TrainMenuController::Entries TrainMenuController::INTER_CANCELLABLE = {"btnCancelTrain", "listFriends"};
const TrainMenuController::Entries TrainMenuController::INTER_ON_ROAD = {"listFriends"};
const TrainMenuController::Entries TrainMenuController::DEPOT_BUTTONS_IDLE = {
    "btnSendToStation", "btnSendToInternational", "btnEditTrain", "btnDisassembleTrain"};
const TrainMenuController::Entries TrainMenuController::DEPOT_BUTTONS_IDLE_MOBILE = DEPOT_BUTTONS_IDLE;

// The four optional names may be absent from a host's view. The other controls are used without a
// null check, so a view has to supply them.
void TrainMenuController::describe(ClassBuilder<TrainMenuController>& c) {
    c.component(&TrainMenuController::scTrainMenu, "scTrainMenu")
        .component(&TrainMenuController::btnSendToStation, "btnSendToStation")
        .component(&TrainMenuController::btnSendToInternational, "btnSendToInternational")
        .component(&TrainMenuController::btnEditTrain, "btnEditTrain")
        .component(&TrainMenuController::btnDisassembleTrain, "btnDisassembleTrain")
        .component(&TrainMenuController::btnSendToDepot, "btnSendToDepot")
        .component(&TrainMenuController::btnCancelTrain, "btnCancelTrain")
        .component(&TrainMenuController::btnTrainRide, "btnTrainRide")
        .component(&TrainMenuController::listFriends, "listFriends")
        .component(&TrainMenuController::grpTrainStatus, "grpTrainStatus")
        .component(&TrainMenuController::btnRightArrow, "btnRightArrow")
        .component(&TrainMenuController::btnLeftArrow, "btnLeftArrow")
        .extension(OptionalControls{{"listFriends", "grpTrainStatus", "btnRightArrow", "btnLeftArrow"}});
}

TrainMenuController::TrainMenuController(ITrainViewRendererDelegate* delegate, ui::IView* view)
    : _view(view), _delegate(delegate) {
    // Fills the control fields from the view by name; until this has run they are null, so it
    // comes before any use of them.
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    // btnRightArrow stands for the whole folding group: a view that has it must also have
    // btnLeftArrow and grpTrainStatus, which are not checked on their own.
    if (btnRightArrow) {
        btnRightArrow->setVisible(false);
        btnLeftArrow->setVisible(false);
        grpTrainStatus->setVisible(false);
        btnRightArrow->onTriggered().add(bound(this, &TrainMenuController::openMenu));
        btnLeftArrow->onTriggered().add(bound(this, &TrainMenuController::closeMenu));
    }
    btnSendToStation->onTriggered().add(bound(this, &TrainMenuController::onSendToStationTriggered));
    btnSendToInternational->onTriggered().add(bound(this, &TrainMenuController::onSendToInternationalTriggered));
    btnEditTrain->onTriggered().add(bound(this, &TrainMenuController::onEditTrainTriggered));
    btnDisassembleTrain->onTriggered().add(bound(this, &TrainMenuController::onDisassembleTrainTriggered));
    btnSendToDepot->onTriggered().add(bound(this, &TrainMenuController::onSendToDepotTriggered));
    btnCancelTrain->onTriggered().add(bound(this, &TrainMenuController::onCancelTrainTriggered));
    btnTrainRide->onTriggered().add(bound(this, &TrainMenuController::onTrainRideTriggered));
    if (listFriends) {
        listFriends->setControlClass(&classOf<RecipientsViewController>());
        // The delegate travels to each receiver entry as its renderer context;
        // RecipientsViewController::setContext casts it to IViewControllerDelegate, so the
        // delegate has to implement that too.
        listFriends->setRendererContext(Value(static_cast<const Object*>(delegate)));
    }
    // With no slot bound yet this hides the menu.
    updateMenuControls();
}

// Takes a slot that has a train; a free one goes through emptySlot, as dto is used here without a
// null check. The old listener goes first, or a reused row would still react to the train it
// showed before.
void TrainMenuController::update(TrainSlotDTO* dto) {
    removeDTOAndListeners();
    _currentSlotDTO = dto;
    _currentSlotDTO->trainModel()->onSignal.add(bound(this, &TrainMenuController::onTrainModelSignal));
    // Needed besides the call in showButtons, which happens only when the enabled flag flips.
    // Going from one enabled train to another leaves the flag as it is, yet the open state has to
    // be read for the new uid.
    updateMenuControls();
    onTrainStateChange();
}

// The slot is dropped before showButtons runs, so the delegate is not told to close the menu of
// the train that just left this row, and its open state survives.
void TrainMenuController::emptySlot() {
    removeDTOAndListeners();
    showButtons({}, false);
}

// Other signal types do not affect which entries fit, so they are ignored.
void TrainMenuController::onTrainModelSignal(const TrainModelSignalData& data) {
    if (data.type == TrainModelSignalData::STATE_CHANGED || data.type == TrainModelSignalData::SUBSTATE_CHANGED) {
        onTrainStateChange();
    }
}

void TrainMenuController::removeDTOAndListeners() {
    if (!_currentSlotDTO) {
        return;
    }
    // The train is reached through the slot, so the listener has to go before the reference is
    // cleared.
    _currentSlotDTO->trainModel()->onSignal.remove(bound(this, &TrainMenuController::onTrainModelSignal));
    _currentSlotDTO = nullptr;
}

void TrainMenuController::destroy() {
    removeDTOAndListeners();
    if (btnRightArrow) {
        btnRightArrow->onTriggered().remove(bound(this, &TrainMenuController::openMenu));
        btnLeftArrow->onTriggered().remove(bound(this, &TrainMenuController::closeMenu));
    }
    unbindAll();
}

// The comparison is strict: with a limit of 100, a train that gained 99 may still ride and one
// that gained 100 may not. A train without ride data counts as 0, and without a PlayerBonuses
// instance there is no limit.
bool TrainMenuController::isTrainRideEnabled(const TrainModel& train) {
    const double gained = train.trainRideData() ? train.trainRideData()->xpGained : 0;
    const auto& bonuses = PlayerBonuses::instance;
    return !bonuses || gained < bonuses->trainRideXpLimit();
}

// Chooses the entries by kind first and state second, and whether the menu is available at all.
// Also runs through refresh(), so it has to cope with an empty slot.
void TrainMenuController::onTrainStateChange() {
    if (!_currentSlotDTO) {
        showButtons({}, false);
        return;
    }
    const bool mobile = ui::ViewFactory::isMobile();
    const TrainModel& train = *_currentSlotDTO->trainModel();
    const std::string& type = train.trainType();
    const std::string& state = train.state();
    const bool idle = train.subState() == TrainSubState::IDLE;
    if (type == TrainType::DEPOT) {
        showButtons(mobile ? DEPOT_BUTTONS_IDLE_MOBILE : DEPOT_BUTTONS_IDLE, idle);
    } else if (type == TrainType::IT) {
        // Refills the receivers before listFriends can become visible, so a reused row does not
        // show those of another train.
        updateRecipients();
        if (state == TrainState::IT_IDLE) {
            showButtons(mobile ? INTER_BUTTONS_IDLE_MOBILE : INTER_BUTTONS_IDLE, true);
        } else if (state == TrainState::IT_ON_THE_ROAD) {
            showButtons(INTER_ON_ROAD, true);
        } else if (state == TrainState::IT_ON_THE_ROAD_CANCELLABLE) {
            showButtons(INTER_CANCELLABLE, true);
        } else {
            // An unlisted international state keeps the menu enabled, with its arrows, but gives
            // it no entries.
            showButtons({}, true);
        }
    } else if (type == TrainType::LOCAL) {
        // At the station a local train gets its menu only when it is empty and stands on a rail.
        // With railId -1, for example, atStation is false, so enabled is false and the idle list
        // chosen below shows nothing.
        const bool atStation = state == TrainState::LOCAL_AT_STATION && train.isEmpty() && train.railId() != -1;
        const bool enabled =
            idle && (atStation || state == TrainState::LOCAL_TO_DESTINATION || state == TrainState::LOCAL_TO_STATION);
        if (state == TrainState::LOCAL_TO_DESTINATION) {
            showButtons(LOCAL_BUTTONS_TO_DESTINATION, enabled);
        } else if (state == TrainState::LOCAL_TO_STATION) {
            showButtons(LOCAL_BUTTONS_TO_STATION, enabled);
        } else {
            showButtons(mobile ? LOCAL_BUTTONS_IDLE_MOBILE : LOCAL_BUTTONS_IDLE, enabled);
        }
    } else {
        showButtons({}, false);
    }
}

// Starts from everything hidden and then shows what is listed, so entries of an earlier state
// cannot linger. The list only decides visibility; it does not move any control.
void TrainMenuController::showButtons(const Entries& buttons, bool enabled) {
    const int depot = featureState(GameComponents::DEPOT);
    const int contractors = featureState(GameComponents::CONTRACTORS);
    for (int i = 0; i < scTrainMenu->numChildren(); ++i) {
        if (const auto child = scTrainMenu->getChildAt(i)) {
            child->setVisible(false);
        }
    }
    // When the menu becomes unavailable the delegate is told to close it before updateMenuControls
    // asks whether it is open; the other way round it would still be drawn as open.
    if (enabled != _menuEnabled) {
        _menuEnabled = enabled;
        if (!enabled && _currentSlotDTO) {
            if (const auto delegate = _delegate.get()) {
                delegate->openTrainMenu(_currentSlotDTO->trainModel()->uid(), false);
            }
        }
        updateMenuControls();
    }
    if (!enabled) {
        return;
    }
    for (const char* id : buttons) {
        const std::string_view entry = id;
        // An entry is dropped unless its feature is exactly STATE_SHOW; any other state hides it.
        if ((entry == SEND_TO_DEPOT && depot != GameComponents::STATE_SHOW) ||
            (entry == SEND_TO_INTERNATIONAL && contractors != GameComponents::STATE_SHOW)) {
            continue;
        }
        if (const auto control = as<ui::IBaseControl>(_view->componentsMap().get(entry))) {
            control->setVisible(true);
        }
    }
    // The ride entry is visible here only if the list named it, so this can take it away but never
    // add it. The slot is set at this point, because callers pass true for enabled only after
    // checking it.
    if (btnTrainRide->visible()) {
        btnTrainRide->setVisible(isTrainRideEnabled(*_currentSlotDTO->trainModel()));
    }
}

// Draws the arrows, status group and menu from _menuEnabled and the delegate's answer. Without a
// slot, or once the weakly held delegate is gone, the menu counts as closed. While enabled,
// exactly one arrow shows: right when closed, left when open.
void TrainMenuController::updateMenuControls() {
    const auto delegate = _delegate.get();
    const bool open = _currentSlotDTO && delegate && delegate->isTrainMenuOpen(_currentSlotDTO->trainModel()->uid());
    if (btnRightArrow) {
        btnRightArrow->setVisible(_menuEnabled && !open);
        btnLeftArrow->setVisible(_menuEnabled && open);
        grpTrainStatus->setVisible(_menuEnabled);
    }
    if (open) {
        // Rows are reused, so a scroll position left by another train is reset; a container that
        // is not a scroller skips this.
        if (const auto scroller = as<ui::Scroller>(scTrainMenu.object())) {
            scroller->setScrollPosition(0);
        }
        if (const auto layout = scTrainMenu->layout()) {
            layout->measure();
        }
    }
    scTrainMenu->setVisible(open);
}

void TrainMenuController::updateRecipients() {
    if (!listFriends || !_currentSlotDTO) {
        return;
    }
    const TrainModel& train = *_currentSlotDTO->trainModel();
    if (train.trainType() != TrainType::IT || train.state() == TrainState::IT_IDLE) {
        return;
    }
    // Missing recipients still produce an empty list, which replaces the one shown before.
    std::vector<Value> items;
    if (const auto& recipients = _currentSlotDTO->recipients()) {
        for (const auto& recipient : *recipients) {
            items.emplace_back(recipient);
        }
    }
    listFriends->setDataProvider(ui::ListProvider::createFrom(std::move(items)));
}

// The delegate must record the opening first, because updateMenuControls draws what the delegate
// reports. The receivers are read again, so ones set since the last state change appear.
void TrainMenuController::openMenu() {
    if (!_currentSlotDTO) {
        return;
    }
    if (const auto delegate = _delegate.get()) {
        delegate->openTrainMenu(_currentSlotDTO->trainModel()->uid(), true);
    }
    updateRecipients();
    updateMenuControls();
}

void TrainMenuController::closeMenu() {
    if (_currentSlotDTO) {
        if (const auto delegate = _delegate.get()) {
            delegate->openTrainMenu(_currentSlotDTO->trainModel()->uid(), false);
        }
    }
    updateMenuControls();
}

// Listeners get the uid and not the model. A press with no slot bound is dropped.
void TrainMenuController::report(const char* action) {
    if (_currentSlotDTO) {
        _onAction.dispatch(action, _currentSlotDTO->trainModel()->uid());
    }
}

void TrainMenuController::onSendToStationTriggered() {
    report(TrainRowAction::SENT_TRAIN_TO_STATION_TRIGGER);
}

void TrainMenuController::onSendToInternationalTriggered() {
    report(TrainRowAction::SENT_TRAIN_TO_INTERNATIONAL_TRIGGER);
}

void TrainMenuController::onEditTrainTriggered() {
    report(TrainRowAction::EDIT_TRAIN_TRIGGER);
}

void TrainMenuController::onDisassembleTrainTriggered() {
    report(TrainRowAction::DISASSEMBLE_TRAIN_TRIGGER);
}

void TrainMenuController::onSendToDepotTriggered() {
    report(TrainRowAction::SENT_TRAIN_TO_DEPOT_TRIGGER);
}

void TrainMenuController::onCancelTrainTriggered() {
    report(TrainRowAction::CANCEL_TRAIN_TRIGGER);
}

void TrainMenuController::onTrainRideTriggered() {
    report(TrainRowAction::TRAIN_RIDE_TRIGGER);
}

void RecipientsViewController::describe(ClassBuilder<RecipientsViewController>& c) {
    c.base<ui::BaseListController>()
        .component(&RecipientsViewController::imgPicture, "imgPicture")
        .component(&RecipientsViewController::lblName, "lblName");
}

// Subscribes to the delegate's end signal, so the picture is released even if the entry itself
// lives on. The delegate is held weakly, and destroy() undoes the subscription if it still exists.
void RecipientsViewController::setContext(const Value& context) {
    BaseListController::setContext(context);
    const auto delegate = cast<IViewControllerDelegate>(context.asObject());
    _viewControllerContext = delegate;
    delegate->onDeinitedSignal().add(bound(this, &RecipientsViewController::deinit));
}

void RecipientsViewController::setView(ui::IView* view) {
    BaseListController::setView(view);
    ui::ViewFactory::mapComponents(this, view->componentsMap());
}

// Data that is not an IFriendData leaves the name and picture unchanged.
void RecipientsViewController::setData(const Value& data) {
    BaseListController::setData(data);
    const auto friendData = as<IFriendData>(data.asObject());
    if (!friendData) {
        return;
    }
    lblName->setText(friendData->firstName());
    if (const auto images = contentResources()) {
        images->loadAvatarSkin(imgPicture, friendData);
    }
}

void RecipientsViewController::deinit() {
    releasePicture();
}

// Reached from both deinit and destroy, so one entry may release its picture twice.
void RecipientsViewController::releasePicture() {
    if (const auto images = contentResources()) {
        images->releaseSkin(imgPicture);
    }
}

// The delegate may already be gone, in which case there is no subscription left to remove. The
// base class is torn down last.
void RecipientsViewController::destroy() {
    releasePicture();
    if (const auto delegate = _viewControllerContext.get()) {
        delegate->onDeinitedSignal().remove(bound(this, &RecipientsViewController::deinit));
    }
    BaseListController::destroy();
}

} // namespace duzeva::game
