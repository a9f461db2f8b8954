/*
 * Runs the gifts screen as a switch between the gift box and the send tab, and turns the choices
 * made in its two sub-controllers into context events. Model events lead to new rows and limits,
 * which are pushed into the sub-controllers; the player's choices come back through the delegate
 * methods and leave as dispatched events. A change of state goes through setState, which ends in
 * updateViewState, where resend mode is switched off. The controls and sub-controllers have to
 * exist before the first update or change of state, since these use them directly.
 */
#include "game/view/gifts/GiftsScreenControllerZentile.h"

#include "core/log/Logger.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/Timers.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/FlagDefinition.h"
#include "game/model/friends/FriendEvents.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/gifts/GiftEvents.h"
#include "game/model/gifts/GiftsModel.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/player/PlayerBonuses.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/model/station/BuildableLimitGuard.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/station/StationVO.h"
#include "game/view/gifts/GiftReceivedDTO.h"
#include "game/view/gifts/GiftTexts.h"
#include "game/view/gifts/receive/ReceivedGiftsControllerMobileZentile.h"
#include "game/view/gifts/send/SendGiftsControllerMobileZentile.h"
#include "game/view/gui/OptionalControls.h"
#include "host/Clock.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/ToggleGroup.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListSlider.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

#include <set>

namespace duzeva::game {

namespace {

const Ref<core::ILogger>& logger() {
    static const Ref<core::ILogger> instance = core::Logger::getLogger(classOf<GiftsScreenControllerZentile>());
    return instance;
}

} // namespace

void GiftsScreenControllerZentile::describe(ClassBuilder<GiftsScreenControllerZentile>& c) {
    using T = GiftsScreenControllerZentile;
    // The paging buttons and the slider are declared optional at the end, so code that uses them
    // tests for null first.
    c.base<BaseViewController>()
        .inject(&T::friendModel)
        .inject(&T::giftsModel)
        .inject(&T::definitionsDatabase)
        .inject(&T::timeService)
        .inject(&T::stationModel)
        .inject(&T::guiService)
        .inject(&T::gameSettings)
        .inject(&T::playerBonuses)
        .view(&T::_view, "giftsView")
        .component(&T::btnClose, "btnClose")
        .component(&T::btnGiftBox, "btnGiftBox")
        .component(&T::btnSendGifts, "btnSendGifts")
        .component(&T::scCollectGifts, "scCollectGifts")
        .component(&T::scSendGifts, "scSendGifts")
        .component(&T::btnBegin, "btnBegin")
        .component(&T::btnPrev, "btnPrev")
        .component(&T::btnNext, "btnNext")
        .component(&T::btnEnd, "btnEnd")
        .component(&T::sldReceivedGifts, "sldReceivedGifts")
        .extension(OptionalControls{{"btnBegin", "btnPrev", "btnNext", "btnEnd", "sldReceivedGifts"}});
}

void GiftsScreenControllerZentile::created() {
    using T = GiftsScreenControllerZentile;
    BaseViewController::created();
    // The controls and sub-controllers come first because the listeners, the updates and setState
    // below all reach into them.
    setupControls();
    setupSubControllers();
    addContextListener(GiftModelEvent::GIFT_BOX_UPDATED,
                       bound(this, [this](core::DispatcherEvent* event) { onGiftModelUpdated(event); }));
    addContextListener(GiftModelEvent::GIFT_CONSUMED, bound(this, &T::onGiftModelConsumed));
    addContextListener(FriendModelEvent::GIFT_SENDER_LIST_CHANGED, bound(this, &T::onFriendChange));
    addContextListener(FriendModelEvent::FRIEND_CHANGE, bound(this, &T::onFriendChange));
    // One handler serves both events: the limit is worked out afresh, so it does not matter which
    // building came or went.
    const auto perHour = bound(this, [this](core::DispatcherEvent* event) { updateGiftPerHour(event); });
    addContextListener(StationModelEvent::SPECIAL_BUILDING_ADDED, perHour);
    addContextListener(StationModelEvent::SPECIAL_BUILDING_REMOVED, perHour);
    updateGiftPerHour();
    setState(GIFT_BOX);
    onGiftModelUpdated();
}

// An override must not use sendController() or receivedController() here, as setupSubControllers
// runs only afterwards.
void GiftsScreenControllerZentile::setupControls() {
    _viewToggleGroup = make<ui::ToggleGroup>();
    _viewToggleGroup->addToggle(btnGiftBox);
    _viewToggleGroup->addToggle(btnSendGifts);
    // Added after the toggles, so that a selection made while they are being added cannot reach
    // setState, which needs the sub-controllers.
    _viewToggleGroup->onSelectedChanged().add(bound(this, &GiftsScreenControllerZentile::onViewToggleGroupChange));
    btnClose->onTriggered().add(bound(this, &GiftsScreenControllerZentile::onCloseTriggered));
}

void GiftsScreenControllerZentile::setupSubControllers() {
    // The layout decides, not the screen's own class.
    if (ui::ViewFactory::isMobile()) {
        _receivedController = make<ReceivedGiftsControllerMobileZentile>(_view, this);
        addSubController(_receivedController);
        _sendController = make<SendGiftsControllerMobileZentile>(_view, this);
        addSubController(_sendController);
    } else {
        _receivedController = make<ReceivedGiftsControllerZentile>(_view, this);
        addSubController(_receivedController);
        _sendController = make<SendGiftsControllerZentile>(_view, this);
        addSubController(_sendController);
    }
    // The slider moves the list of the received side, so that controller has to be created before
    // this point.
    if (sldReceivedGifts) {
        sldReceivedGifts->setControlList(_receivedController->listReceivedGifts);
    }
}

void GiftsScreenControllerZentile::init() {
    BaseViewController::init();
    // Set before the updates below, because updateSearchVisibility keeps the search field hidden
    // while this is false.
    _shown = true;
    updateGiftPerHour();
    Timers::instance()->addEverySecond(bound(this, &GiftsScreenControllerZentile::updateSendGifts));
    onGiftModelUpdated();
    // New gifts bring the player to the gift box even if the screen was last left on the send tab.
    // The rows were refreshed just above, so setState judges by the current gifts.
    if (giftsModel->newGiftsCount() > 0) {
        setState(GIFT_BOX);
    }
    // The model forgets which gifts are new as soon as they are marked seen, but the player is to see them marked
    // while the screen is open.
    std::set<std::string> newGifts;
    for (const auto& gift : giftsModel->giftBoxContent()) {
        if (gift->isNew()) {
            newGifts.insert(gift->key());
        }
    }
    _receivedController->setShownAsNew(std::move(newGifts));
    markAllViewed();
    // Called directly, since setState returns early for an unchanged state and the search field
    // still has to react to _shown.
    updateViewState();
}

void GiftsScreenControllerZentile::deinit() {
    Timers::instance()->removeEverySecond(bound(this, &GiftsScreenControllerZentile::updateSendGifts));
    // From here on updateSearchVisibility hides the search field whatever the state.
    _shown = false;
    // The marks last for one showing of the screen.
    _receivedController->setShownAsNew({});
    BaseViewController::deinit();
}

void GiftsScreenControllerZentile::destroy() {
    // Removed here as well as in deinit, so that a screen destroyed while still shown leaves no
    // timer call to itself behind.
    Timers::instance()->removeEverySecond(bound(this, &GiftsScreenControllerZentile::updateSendGifts));
    // The group exists only once setupControls has run.
    if (_viewToggleGroup) {
        _viewToggleGroup->dispose();
    }
    BaseViewController::destroy();
}

void GiftsScreenControllerZentile::isblocked(bool blocked) {
    // The base call comes first because updateSearchVisibility reads blocked().
    BaseViewController::isblocked(blocked);
    updateSearchVisibility();
}

bool GiftsScreenControllerZentile::searchShown() const {
    return _state == SEND_GIFT;
}

void GiftsScreenControllerZentile::updateSearchVisibility() {
    // All three conditions must hold: on the send tab of an open screen, a block alone is enough
    // to hide the field. searchShown is virtual, so a subclass can tie the field to another state.
    _sendController->setIsVisible(_shown && searchShown() && !blocked());
}

// States.

void GiftsScreenControllerZentile::setState(const std::string& value) {
    // This compares the requested state, not the one it may turn into. With the send tab open and
    // the box empty, a request for GIFT_BOX passes the test, becomes SEND_GIFT and refreshes the
    // view, which selects the send tab's button again.
    if (value == _state) {
        return;
    }
    std::string next = value;
    if (next == GIFT_BOX && !_receivedController->hasReceivedGifts()) {
        next = SEND_GIFT;
    }
    // Stored before the view is updated: if selecting a tab there calls back into setState, the
    // state already matches and the call ends at once.
    _state = next;
    updateViewState();
}

// A state that is neither of the two leaves the tabs and panels untouched, but the search field
// and resend mode are still updated. Subclasses with more states rely on this.
void GiftsScreenControllerZentile::updateViewState() {
    if (_state == GIFT_BOX) {
        _viewToggleGroup->setSelectedControl(btnGiftBox);
        scCollectGifts->setVisible(true);
        scSendGifts->setVisible(false);
        setReceivedGiftsControlsVisibility(true);
    } else if (_state == SEND_GIFT) {
        _viewToggleGroup->setSelectedControl(btnSendGifts);
        scCollectGifts->setVisible(false);
        scSendGifts->setVisible(true);
        setReceivedGiftsControlsVisibility(false);
    }
    updateSearchVisibility();
    _sendController->setIsResending(false);
}

void GiftsScreenControllerZentile::setReceivedGiftsControlsVisibility(bool visible) {
    if (ui::ViewFactory::isMobile()) {
        return;
    }
    // The controls have different types, so each is cast to IBaseControl to share one list. An
    // optional control that the layout lacks stays null through the cast and is skipped.
    for (ui::IBaseControl* control :
         {static_cast<ui::IBaseControl*>(btnPrev.get()), static_cast<ui::IBaseControl*>(btnBegin.get()),
          static_cast<ui::IBaseControl*>(btnNext.get()), static_cast<ui::IBaseControl*>(btnEnd.get()),
          static_cast<ui::IBaseControl*>(sldReceivedGifts.get())}) {
        if (control) {
            control->setVisible(visible);
        }
    }
}

// A selection that is neither button, null included, changes nothing.
void GiftsScreenControllerZentile::onViewToggleGroupChange(ui::ICanBeSelected* selected) {
    if (selected == btnGiftBox.get()) {
        setState(GIFT_BOX);
    } else if (selected == btnSendGifts.get()) {
        setState(SEND_GIFT);
    }
}

void GiftsScreenControllerZentile::onCloseTriggered() {
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

// What the screen shows.

void GiftsScreenControllerZentile::updateSendGifts(double) {
    const double now = timeService->currentServerTime();
    const int day = GiftsModel::giftDay(now, host::clock().utcOffsetMs(now));
    if (day == _currentDay) {
        return;
    }
    _currentDay = day;
    _sendController->setGiftsToSend(GiftsModel::giftsOfDay(*definitionsDatabase, day));
}

void GiftsScreenControllerZentile::updateGiftPerHour(core::DispatcherEvent*) {
    // The bonus is added to the model's limit: a limit of 20 with a bonus of 5 gives 25, and
    // without playerBonuses it stays 20.
    _sendController->setGiftsPerHour(giftsModel->sendGiftsLimit() + (playerBonuses ? playerBonuses->giftsSend() : 0));
}

// Builds all rows anew from the model. Gem gifts get a row but take up no room: 3 gem gifts and 7
// others give 10 rows and an amount of 7 to set against the capacity.
void GiftsScreenControllerZentile::onGiftModelUpdated(core::DispatcherEvent*) {
    const int capacity = giftsModel->giftBoxCapacity() + (playerBonuses ? playerBonuses->giftsMax() : 0);
    std::vector<Ref<GiftReceivedDTO>> rows;
    int amount = 0;
    for (const auto& gift : giftsModel->giftBoxContent()) {
        rows.push_back(make<GiftReceivedDTO>(
            gift, friendModel->getFriend(gift->friendId()),
            definitionsDatabase->getDefinition(gift->objectDefinitionType(), gift->objectDefinitionId())));
        if (!gift->isGemGift()) {
            ++amount;
        }
    }
    // Read before the move below, after which rows can no longer be relied on to hold its
    // contents.
    const bool empty = rows.empty();
    _receivedController->setGifts(std::move(rows));
    _receivedController->setCapacity(amount, capacity);
    // An empty box sends the player to the send tab, but gifts that arrive never pull the player
    // back from there.
    if (empty && _state == GIFT_BOX) {
        setState(SEND_GIFT);
    }
}

// Takes out the one row instead of rebuilding the list. It must be registered only for events that
// are a GiftModelEvent, since it reads giftKey from the cast result.
void GiftsScreenControllerZentile::onGiftModelConsumed(core::DispatcherEvent* event) {
    const auto consumed = cast<GiftModelEvent>(event);
    _receivedController->removeGift(consumed->giftKey);
    // The model is asked, not the list of rows, whether gifts are left.
    if (giftsModel->giftCount() == 0 && _state == GIFT_BOX) {
        setState(SEND_GIFT);
    }
}

// Serves both friend events. They supply only the id; the friend is fetched again, so the send
// side gets what the model holds now.
void GiftsScreenControllerZentile::onFriendChange(core::DispatcherEvent* event) {
    const auto change = cast<FriendModelEvent>(event);
    _sendController->updateFriend(friendModel->getFriend(change->friendId).get());
}

// What the player decided.

void GiftsScreenControllerZentile::markAllViewed() {
    // With nothing new, opening the screen dispatches no event.
    if (giftsModel->newGiftsCount() > 0) {
        dispatch(make<MarkGiftsViewedEvent>(MarkGiftsViewedEvent::MARK_ALL_VIEWED));
    }
}

void GiftsScreenControllerZentile::onGiftBoxAction(const std::string& action, const std::string& giftKey) {
    // Handled first because it concerns the whole box and needs no gift key.
    if (action == GiftBoxAction::ACCEPT_ALL) {
        dispatch(make<GiftBoxEvent>(GiftBoxEvent::ACCEPT_ALL_GIFTS));
        return;
    }
    if (action != GiftBoxAction::ACCEPT_GIFT && action != GiftBoxAction::REJECT_GIFT) {
        return;
    }
    // A row can still be on screen after its gift has left the model, so a press may name a gift
    // that is gone.
    const auto gift = giftsModel->getGift(giftKey);
    if (!gift) {
        logger()->warn("The gift box holds no gift {0} any more", {Value(giftKey)});
        return;
    }
    if (action == GiftBoxAction::REJECT_GIFT) {
        dispatch(make<GiftBoxEvent>(GiftBoxEvent::REJECT_GIFT, giftKey));
    } else if (gift->canBePlaced() && gift->giftCount() == 1) {
        // Only a single gift is placed straight away: one decoration that can be placed goes here,
        // while the same decoration with a count of 3 is accepted into the player's possession
        // through ACCEPT_GIFT.
        doKelvoMagic(giftKey);
    } else {
        dispatch(make<GiftBoxEvent>(GiftBoxEvent::ACCEPT_GIFT, giftKey));
    }
}

// Another player's station on screen is not among getPlayerStations, so the loop ends without a
// match and the main station is used.
std::string GiftsScreenControllerZentile::targetStation() const {
    const std::string current = stationModel->currentStationUid();
    for (const auto& station : stationModel->getPlayerStations()) {
        if (station->uniqueId() == current) {
            return current;
        }
    }
    return stationModel->getPlayerMainStationUid();
}

// Tests the limits before closing anything, so a refused gift leaves the gift box open and sends
// no event. Only flags and decorations are tested here; other types go straight on to PLACE.
void GiftsScreenControllerZentile::doKelvoMagic(const std::string& giftKey) {
    const std::string target = targetStation();
    const auto gift = giftsModel->getGift(giftKey);
    if (!gift) {
        return;
    }
    if (gift->objectDefinitionType() == ObjectType::FLAG) {
        const auto flag = definitionsDatabase->get<FlagDefinition>(gift->objectDefinitionId());
        // A flag without a definition is refused with the same alert as one over the limit.
        if (!flag || BuildableLimitGuard::cannotPlaceFlag(stationModel, flag)) {
            guiService->showNewDialog(DialogId::ALERT, AlertData::createError(giftText("STM31")));
            return;
        }
    } else if (gift->objectDefinitionType() == ObjectType::DECORATION) {
        // Decorations are tested against the station they would go to, whereas the flag test takes
        // the whole station model.
        const auto station = stationModel->getStation(target);
        if (!station || BuildableLimitGuard::cannotPlaceDecoration(station, gameSettings)) {
            guiService->showNewDialog(DialogId::ALERT, AlertData::createError(giftText("STM33")));
            return;
        }
    }
    // The target was chosen at the top of the method, so closing the screens cannot change where
    // the gift goes.
    guiService->closeScreens();
    auto place = make<GiftBoxEvent>(GiftBoxEvent::PLACE, giftKey);
    place->targetStationUId = target;
    dispatch(place);
}

void GiftsScreenControllerZentile::onGiftBoxResend(const std::string& giftKey) {
    // The gift is taken from the listed rows, not from the model, so only a gift that the list
    // holds can be passed on.
    const auto row = _receivedController->getGiftDTO(giftKey);
    if (!row) {
        logger()->warn("The gift box lists no gift {0} to pass on", {Value(giftKey)});
        return;
    }
    _sendController->setResendGift(row->gift());
    setState(SEND_GIFT);
    // Every change of state ends resend mode, so it starts after the change.
    _sendController->setIsResending(true);
}

void GiftsScreenControllerZentile::onResendGift(const std::string& giftKey, const std::string& friendId) {
    if (_sendController->isResending()) {
        // Ended here explicitly, because setState does nothing when the state is already the
        // requested one.
        _sendController->setIsResending(false);
        setState(GIFT_BOX);
    }
    // Dispatched last, so that a model update set off by the event finds the screen back in its
    // final state.
    dispatch(make<GiftBoxEvent>(GiftBoxEvent::RESEND_GIFT, giftKey, friendId));
}

void GiftsScreenControllerZentile::onSendGift(const std::string& giftDefId, const std::vector<std::string>& friendIds) {
    // Outside resend mode the screen stays in its present state after sending, so the player can
    // go on to another gift.
    if (_sendController->isResending()) {
        _sendController->setIsResending(false);
        setState(GIFT_BOX);
    }
    dispatch(make<SendGiftEvent>(SendGiftEvent::SEND_GIFT_TO_FRIENDS, giftDefId, friendIds));
}

} // namespace duzeva::game
