/*
 * Shows where one train is and offers the buttons that fit: send, resend, collect, speed up and so
 * on. updateSlot binds a slot and its train's signal, and updateStateChange rebuilds the controls
 * from scratch on each state or substate change, with showAtStation settling the case of a local
 * train standing at the station. update() is the periodic part: it refreshes the time and speed-up
 * price and withdraws buttons that have lapsed without a signal. The two paths share the controls,
 * so update() relies on what updateStateChange last made visible. Presses change no model here but
 * go out as an action with the train's uid.
 */
#include "game/view/trains/management/TrainStateView.h"

#include "core/log/ILogger.h"
#include "core/log/Logger.h"
#include "core/util/NumberFormatUtil.h"
#include "game/core/LoggerKeys.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/core/util/TimeFormatUtil.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/model/destinations/IDestinationManager.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainState.h"
#include "game/model/train/TrainType.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/trains/ITrainViewRendererDelegate.h"
#include "game/view/trains/TrainSlotDTO.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/Button.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

#include <utility>

namespace duzeva::game {

namespace {

/// The resend button's text from when the train was last sent back.
constexpr const char* RESEND_INTERNATIONAL_KEY = "COL316";
// The cancelled text belongs to LOCAL_CANCELLED. The other three serve trains at both ends of a
// trip: arriving or departing trains, and those without a track.
constexpr const char* SUBSTATE_CANCELLED_KEY = "OWS22";
constexpr const char* SUBSTATE_ARRIVING_KEY = "OWS40";
constexpr const char* SUBSTATE_DEPARTING_KEY = "OWS41";
constexpr const char* SUBSTATE_WAITING_KEY = "OWS42";
/// The waiting train's state, with what frees a track at the player's own station.
constexpr const char* FREE_TRACK_HINT_KEY = "TM_FREE_TRACK_HINT";
// What the remaining time counts down to. The station's shortcut counts to the next train's return, which for a train
// on its way out is much later than its arrival at the destination; the row says which of the two it shows.
constexpr const char* TIME_TO_DESTINATION_KEY = "TM_TIME_TO_DESTINATION";
constexpr const char* TIME_TO_STATION_KEY = "TM_TIME_TO_STATION";

// Accepts null, so optional controls can be passed without a check at each call.
void hide(ui::IBaseControl* control) {
    if (control) {
        control->setVisible(false);
    }
}

void show(ui::IBaseControl* control, bool visible = true) {
    if (control) {
        control->setVisible(visible);
    }
}

} // namespace

// The names after extension() may be missing from a view, so their fields can be null and are
// tested before use. The rest are used directly and have to exist. btnSend is the one field whose
// name in the view differs, btnSendIt.
void TrainStateView::describe(ClassBuilder<TrainStateView>& c) {
    c.component(&TrainStateView::btnAddTrain, "btnAddTrain")
        .component(&TrainStateView::lblRemainingTime, "lblRemainingTime")
        .component(&TrainStateView::imgLeft, "imgLeft")
        .component(&TrainStateView::imgCenter, "imgCenter")
        .component(&TrainStateView::imgRight, "imgRight")
        .component(&TrainStateView::lblTrainSubstate, "lblTrainSubstate")
        .component(&TrainStateView::imgChecked, "imgChecked")
        .component(&TrainStateView::btnResend, "btnResend")
        .component(&TrainStateView::btnResendIncomplete, "btnResendIncomplete")
        .component(&TrainStateView::btnSpeedUp, "btnSpeedUp")
        .component(&TrainStateView::btnSpeedUpVideoReward, "btnSpeedUpVideoReward")
        .component(&TrainStateView::btnCollect, "btnCollect")
        .component(&TrainStateView::btnBonus, "btnBonus")
        .component(&TrainStateView::btnSeeTrain, "btnSeeTrain")
        .component(&TrainStateView::btnSend, "btnSendIt")
        .component(&TrainStateView::lblIdle, "lblIdle")
        .component(&TrainStateView::btnEditSend, "btnEditSend")
        .extension(OptionalControls{
            {"btnAddTrain", "btnResend", "btnResendIncomplete", "btnSpeedUpVideoReward", "btnEditSend"}});
}

TrainStateView::TrainStateView(ui::IView* view)
    : _view(view),
      _localization(StaticContext::getLocalization()),
      _logger(core::Logger::getLogger(classOf<TrainStateView>(), LoggerKeys::VIEWS_LOG)) {
    // Fills the control fields from the view, so it has to come before the handlers are connected.
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    // Skips a button that the view does not have. The two speed-up buttons share one handler, as
    // do the two resend buttons, so listeners cannot tell from the action which of a pair was
    // pressed.
    const auto connect = [this](ui::IHaveInteraction* button, void (TrainStateView::*handler)()) {
        if (button) {
            button->onTriggered().add(bound(this, handler));
        }
    };
    connect(btnSeeTrain, &TrainStateView::onSeeTrainTrigger);
    connect(btnCollect, &TrainStateView::onBtnCollectTriggered);
    connect(btnBonus, &TrainStateView::onBonusTrainTrigger);
    connect(btnSpeedUp, &TrainStateView::onSpeedupTrainTrigger);
    connect(btnSpeedUpVideoReward, &TrainStateView::onSpeedupTrainTrigger);
    connect(btnSend, &TrainStateView::onSendTriggered);
    connect(btnResend, &TrainStateView::onResendTrainTrigger);
    connect(btnResendIncomplete, &TrainStateView::onResendTrainTrigger);
    connect(btnAddTrain, &TrainStateView::onAddTrainTriggered);
    connect(btnEditSend, &TrainStateView::onDepotEditTrainTriggered);
    lblRemainingTime->setText("0");
    hide(lblIdle);
    hide(imgLeft);
    hide(imgCenter);
    hide(imgRight);
    hide(imgChecked);
}

// Null stands for a free slot: the old train is let go and updateStateChange then leaves its
// controls hidden. Otherwise the slot must carry a train.
void TrainStateView::updateSlot(TrainSlotDTO* trainSlotDTO) {
    removeDTOAndListeners();
    // Forgets the price last written, so the next update() writes the new train's price even if
    // the number is the same.
    _shownSpeedUpCost.reset();
    if (trainSlotDTO) {
        _currentSlotDTO = trainSlotDTO;
        _currentSlotDTO->trainModel()->onSignal.add(bound(this, &TrainStateView::onTrainModelSignal));
    }
    updateStateChange();
}

// Only these two types can change what is shown; the time and price are left to update().
void TrainStateView::onTrainModelSignal(const TrainModelSignalData& data) {
    if (data.type == TrainModelSignalData::STATE_CHANGED || data.type == TrainModelSignalData::SUBSTATE_CHANGED) {
        updateStateChange();
    }
}

// Lets go of the train before the slot, since the train is reached through it. Without this a
// reused row would redraw for a train it no longer shows.
void TrainStateView::removeDTOAndListeners() {
    if (!_currentSlotDTO) {
        return;
    }
    _currentSlotDTO->trainModel()->onSignal.remove(bound(this, &TrainStateView::onTrainModelSignal));
    _currentSlotDTO = nullptr;
}

void TrainStateView::destroy() {
    removeDTOAndListeners();
    unbindAll();
}

// With a hint key, the text for key is looked up first and inserted into the hint as its
// parameter. Without a localization the bare key is shown and the hint is left out.
void TrainStateView::showSubstate(const std::string& key, const char* hintKey) {
    if (!_localization) {
        lblTrainSubstate->setText(key);
    } else if (hintKey) {
        lblTrainSubstate->setText(_localization->getString(hintKey, {_localization->getString(key)}));
    } else {
        lblTrainSubstate->setText(_localization->getString(key));
    }
    lblTrainSubstate->setVisible(true);
}

// Used for international trains on the road, where the video button replaces the ordinary one if
// the slot supports video rewards. Local trains show btnSpeedUp directly. Needs a bound slot.
void TrainStateView::showSpeedUpPair() {
    const bool byVideo = _currentSlotDTO->videoRewardsSupported();
    btnSpeedUp->setVisible(!byVideo);
    show(btnSpeedUpVideoReward, byVideo);
}

// Hides the controls first and then shows those of the current state, so each branch names only
// what it needs and nothing stays from the state before. A state without a branch leaves them
// hidden.
void TrainStateView::updateStateChange() {
    // The casts give the list a single element type, as the fields have different control types. A
    // control that a branch below makes visible belongs in this list, or it would stay on after
    // the state ends.
    for (ui::IBaseControl* control :
         {static_cast<ui::IBaseControl*>(btnSpeedUp.get()), static_cast<ui::IBaseControl*>(btnCollect.get()),
          static_cast<ui::IBaseControl*>(btnBonus.get()), static_cast<ui::IBaseControl*>(btnSeeTrain.get()),
          static_cast<ui::IBaseControl*>(btnResend.get()), static_cast<ui::IBaseControl*>(btnResendIncomplete.get()),
          static_cast<ui::IBaseControl*>(btnSpeedUpVideoReward.get()),
          static_cast<ui::IBaseControl*>(lblTrainSubstate.get()), static_cast<ui::IBaseControl*>(imgLeft.get()),
          static_cast<ui::IBaseControl*>(imgCenter.get()), static_cast<ui::IBaseControl*>(imgRight.get()),
          static_cast<ui::IBaseControl*>(btnSend.get()), static_cast<ui::IBaseControl*>(btnEditSend.get()),
          static_cast<ui::IBaseControl*>(imgChecked.get()), static_cast<ui::IBaseControl*>(lblIdle.get())}) {
        hide(control);
    }
    if (!_currentSlotDTO) {
        return;
    }
    const TrainModel& train = *_currentSlotDTO->trainModel();
    const std::string& state = train.state();
    // A railId of -1 means the train has no track.
    const bool onRail = train.railId() != -1;
    const bool arriving = train.subState() == TrainSubState::ARRIVING;
    const bool departing = train.subState() == TrainSubState::DEPARTING;

    if (state == TrainState::LOCAL_AT_STATION) {
        lblRemainingTime->setText("");
        // The missing track is tested before the substate, so a train without a rail reads as
        // waiting even when its substate is ARRIVING.
        if (!onRail) {
            showTrainStateTexture(TrainStateIcon::PENDING_IN_STATION_ICON, false);
            showSubstate(SUBSTATE_WAITING_KEY, FREE_TRACK_HINT_KEY);
        } else if (arriving) {
            showTrainStateTexture(TrainStateIcon::ARRIVING_TO_STATION_ICON, false);
            showSubstate(SUBSTATE_ARRIVING_KEY);
        } else {
            showAtStation();
        }
    } else if (state == TrainState::LOCAL_TO_DESTINATION) {
        if (departing) {
            showTrainStateTexture(TrainStateIcon::DEPARTING_TO_DESTINATION_ICON, false);
            showSubstate(SUBSTATE_DEPARTING_KEY);
        } else {
            showTrainStateTexture(TrainStateIcon::TO_DESTINATION_ICON, false);
            showSubstate(TIME_TO_DESTINATION_KEY);
            // Offered only once the departure is over. update() takes it away again when the cost
            // comes back as -1.
            btnSpeedUp->setVisible(true);
        }
    } else if (state == TrainState::LOCAL_IN_DESTINATION) {
        lblRemainingTime->setText("");
        if (!onRail) {
            showTrainStateTexture(TrainStateIcon::PENDING_IN_DESTINATION_ICON, false);
            showSubstate(SUBSTATE_WAITING_KEY);
        } else if (arriving) {
            showTrainStateTexture(TrainStateIcon::ARRIVING_TO_DESTINATION_ICON, false);
            showSubstate(SUBSTATE_ARRIVING_KEY);
        } else {
            showTrainStateTexture(TrainStateIcon::AT_DESTINATION_ICON, false);
            imgChecked->setVisible(true);
            // Both buttons act on the same stop: btnBonus asks to see the train at the
            // destination, btnCollect to collect there.
            btnBonus->setVisible(true);
            btnCollect->setVisible(true);
        }
    } else if (state == TrainState::LOCAL_TO_STATION) {
        if (departing) {
            showTrainStateTexture(TrainStateIcon::DEPARTING_TO_STATION_ICON, false);
            showSubstate(SUBSTATE_DEPARTING_KEY);
        } else {
            showTrainStateTexture(TrainStateIcon::TO_STATION_ICON, false);
            showSubstate(TIME_TO_STATION_KEY);
            btnSpeedUp->setVisible(true);
        }
    } else if (state == TrainState::LOCAL_CANCELLED) {
        showTrainStateTexture(TrainStateIcon::TO_STATION_ICON, false);
        showSubstate(SUBSTATE_CANCELLED_KEY);
    } else if (state == TrainState::IT_IDLE) {
        lblRemainingTime->setText("");
        const auto& recipients = _currentSlotDTO->recipients();
        // Sending an international train back needs its last destination, the slot's permission
        // and at least one receiver; an empty list counts as none.
        const bool canResend = train.trainType() == TrainType::IT && train.itDestinationLastDef() &&
                               _currentSlotDTO->isResendAvailable() && recipients && !recipients->empty();
        btnSend->setVisible(true);
        // The button is optional, so a view without it falls back to the icon branch even when a
        // resend is possible. btnSend stays available in both cases.
        if (canResend && btnResend) {
            btnResend->setText(_localization ? _localization->getString(RESEND_INTERNATIONAL_KEY)
                                             : RESEND_INTERNATIONAL_KEY);
            btnResend->setVisible(true);
        } else {
            showTrainStateTexture(TrainStateIcon::AT_STATION_ICON, true);
        }
    } else if (state == TrainState::IT_ON_THE_ROAD_CANCELLABLE) {
        showTrainStateTexture(TrainStateIcon::DEPARTING_TO_DESTINATION_ICON, true);
        showSpeedUpPair();
    } else if (state == TrainState::IT_ON_THE_ROAD) {
        showTrainStateTexture(TrainStateIcon::AT_DESTINATION_ICON, true);
        showSpeedUpPair();
    } else if (state == TrainState::DEPOT_IN_DEPOT) {
        lblIdle->setVisible(true);
        show(btnEditSend);
    }
}

// Only a seasonal destination can end, and the end moment itself already counts: with an end time
// of 1000, server time 999 leaves 1 and is still open, while 1000 leaves 0 and has ended. Needs a
// bound slot.
bool TrainStateView::lastDestinationEnded() const {
    const auto& destination = _currentSlotDTO->trainModel()->destinationLastDef();
    return destination && destination->isSeasonal() &&
           destination->endTime() - _currentSlotDTO->currentServerTime() <= 0;
}

// Picks between resending to the last destination and merely looking at the train, then adds send
// or collect according to the load. Called for a train on a rail that is not arriving.
void TrainStateView::showAtStation() {
    const TrainModel& train = *_currentSlotDTO->trainModel();
    const auto& destination = train.destinationLastDef();
    bool canResend = train.trainType() == TrainType::LOCAL && destination && _currentSlotDTO->isResendAvailable();
    // A countdown destination must also be ACTIVE or READY. Without a destination manager it
    // counts as DISABLED, which rules out the resend.
    if (canResend && destination->isCountdownType()) {
        const auto& manager = _currentSlotDTO->destinationManager();
        const auto state =
            manager ? manager->getCountdownDestinationState(destination) : CountdownDestinationState::DISABLED;
        canResend = state == CountdownDestinationState::ACTIVE || state == CountdownDestinationState::READY;
    }
    // canResend is tested first because it implies that destination is not null; moved to the end,
    // a train without a last destination would be dereferenced here.
    canResend = canResend && destination->variant() != DestinationDefinition::VARIANT_DESTINATION_SESONED_EXPIRED &&
                !lastDestinationEnded();

    if (!canResend) {
        btnSeeTrain->setVisible(true);
        // Only logs: a station id containing "destination" does not fit a train in this state, and
        // the button stays as it is.
        if (train.stationId().find("destination") != std::string::npos) {
            _logger->error("Can See Train fatal: {0}", {train.fullInfo()});
        }
    } else {
        const std::string tripTime = TimeFormatUtil::formatTime(destination->time());
        // Both resend buttons show the trip time and report the same action; which one is visible
        // tells the player whether the materials suffice. For example, with too few materials
        // btnResend is hidden and btnResendIncomplete carries the time.
        const bool affordable = _currentSlotDTO->hasEnoughtMaterials();
        if (btnResend) {
            if (affordable) {
                btnResend->setText(tripTime);
            }
            btnResend->setVisible(affordable);
        }
        if (btnResendIncomplete) {
            if (!affordable) {
                btnResendIncomplete->setText(tripTime);
            }
            btnResendIncomplete->setVisible(!affordable);
        }
    }
    if (train.trainType() == TrainType::LOCAL) {
        // Comes on top of the resend or see button: an empty train can be sent, a loaded one has
        // to be collected from first.
        if (train.isEmpty()) {
            btnSend->setVisible(true);
        } else {
            btnCollect->setVisible(true);
        }
    }
    showTrainStateTexture(TrainStateIcon::AT_STATION_ICON, false);
}

// Translates an icon into the marker that is made visible: right for the way out, centre for the
// destination, left for the way back, the check mark for arriving or waiting at the station.
// AT_STATION_ICON has no branch and adds no marker. isIT matters only for the check mark, which
// international trains do not get.
void TrainStateView::showTrainStateTexture(const std::string& trainStateIcon, bool isIT) {
    const std::string& icon = trainStateIcon;
    if (icon == TrainStateIcon::ARRIVING_TO_STATION_ICON || icon == TrainStateIcon::PENDING_IN_STATION_ICON) {
        if (!isIT) {
            imgChecked->setVisible(true);
        }
    } else if (icon == TrainStateIcon::AT_DESTINATION_ICON) {
        imgCenter->setVisible(true);
    } else if (icon == TrainStateIcon::ARRIVING_TO_DESTINATION_ICON ||
               icon == TrainStateIcon::DEPARTING_TO_DESTINATION_ICON || icon == TrainStateIcon::TO_DESTINATION_ICON) {
        imgRight->setVisible(true);
    } else if (icon == TrainStateIcon::DEPARTING_TO_STATION_ICON || icon == TrainStateIcon::TO_STATION_ICON) {
        imgLeft->setVisible(true);
    }
}

// Refreshes what changes with time alone and so brings no train signal. Does nothing for a free
// slot.
void TrainStateView::update() {
    if (!_currentSlotDTO) {
        return;
    }
    lblRemainingTime->setVisible(true);
    lblRemainingTime->setText(_currentSlotDTO->getTimeLeft());
    const int cost = _currentSlotDTO->trainModel()->getSpeedUpGemsCost(_currentSlotDTO->currentServerTime());
    // This runs every second; the cost changes far less often.
    if (std::exchange(_shownSpeedUpCost, cost) != cost) {
        _view->updateLocalizedProperty(btnSpeedUp, "text", {Value(core::NumberFormatUtil::toInteger(cost))});
    }
    // A cost of -1 withdraws the button; from here it is only hidden, and showing it again is left
    // to updateStateChange.
    if (cost == -1 && btnSpeedUp->visible()) {
        btnSpeedUp->setVisible(false);
    }
    // A season can end while the train just stands there, so the resend offer is checked on each
    // run as well as in showAtStation. The visibility test comes first and spares the date check
    // when nothing is on offer.
    if (btnResend && btnResendIncomplete && (btnResend->visible() || btnResendIncomplete->visible()) &&
        lastDestinationEnded()) {
        btnResend->setVisible(false);
        btnResendIncomplete->setVisible(false);
    }
}

// A press that arrives when no slot is bound is dropped, as there is no uid to send.
void TrainStateView::report(const char* action) {
    if (_currentSlotDTO) {
        _onAction.dispatch(action, _currentSlotDTO->trainModel()->uid());
    }
}

void TrainStateView::onSeeTrainTrigger() {
    report(TrainRowAction::SHOW_TRAIN_AT_STATION_TRIGGER);
}

// One button serves two places: at the station it collects the load, and in the other local states
// it reports the bonus at the destination. Trains of other kinds are ignored.
void TrainStateView::onBtnCollectTriggered() {
    if (!_currentSlotDTO || _currentSlotDTO->trainModel()->trainType() != TrainType::LOCAL) {
        return;
    }
    report(_currentSlotDTO->trainModel()->state() == TrainState::LOCAL_AT_STATION
               ? TrainRowAction::COLLECT_AT_STATION_TRIGGER
               : TrainRowAction::COLLECT_BONUS_AT_DESTINATION_TRIGGER);
}

void TrainStateView::onBonusTrainTrigger() {
    if (_currentSlotDTO && _currentSlotDTO->trainModel()->trainType() == TrainType::LOCAL) {
        report(TrainRowAction::SHOW_TRAIN_AT_DESTINATION_TRIGGER);
    }
}

void TrainStateView::onSpeedupTrainTrigger() {
    report(TrainRowAction::SPEED_UP_TRAIN);
}

// btnSend appears for empty local trains and idle international ones alike; the action is the
// same, so the receiver has to look at the train behind the uid.
void TrainStateView::onSendTriggered() {
    report(TrainRowAction::SENT_TRAIN_TRIGGER);
}

void TrainStateView::onResendTrainTrigger() {
    report(TrainRowAction::RESEND_TRAIN);
}

// Reports the same action as the edit entry of the train's menu, so both lead to one handling.
void TrainStateView::onDepotEditTrainTriggered() {
    report(TrainRowAction::EDIT_TRAIN_TRIGGER);
}

// Dispatches directly because report() would drop the press: a free slot has no train bound.
void TrainStateView::onAddTrainTriggered() {
    _onAction.dispatch(TrainRowAction::ADDED_TRAIN_TRIGGER, "");
}

} // namespace duzeva::game
