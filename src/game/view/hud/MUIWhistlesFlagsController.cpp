/*
 * Keeps the whistle and flag buttons in step with the station, player and train models, drawing
 * them in a host view that is passed in. The model events and setVisibility lead to updateWhistles
 * or updateFlags, which ignore the event and read the current values anew, so their order does not
 * matter. While there is no current station both leave the buttons as they are, and at a station
 * that is not the player's own both hide them. The visibility flag starts false, so neither button
 * shows before setVisibility(true).
 */
#include "game/view/hud/MUIWhistlesFlagsController.h"

#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/player/GameComponents.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/PlayerModelEvent.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/station/StationType.h"
#include "game/model/station/StationVO.h"
#include "game/model/train/NPCTimerService.h"
#include "game/model/train/TrainEvents.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/hud/MainUIState.h"
#include "runtime/Number.h"
#include "ui/control/button/Button.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>

namespace duzeva::game {

void MUIWhistlesFlagsController::describe(ClassBuilder<MUIWhistlesFlagsController>& c) {
    c.base<BaseViewController>()
        .inject(&MUIWhistlesFlagsController::stationModel)
        .inject(&MUIWhistlesFlagsController::playerModel)
        .inject(&MUIWhistlesFlagsController::npcService)
        .inject(&MUIWhistlesFlagsController::gameSettings)
        .component(&MUIWhistlesFlagsController::btnWhistle, "btnWhistle")
        .component(&MUIWhistlesFlagsController::btnFlag, "btnFlag")
        .extension(OptionalControls{{"btnWhistle", "btnFlag"}});
}

MUIWhistlesFlagsController::MUIWhistlesFlagsController(ui::View* hostView) : _hostView(hostView) {}

void MUIWhistlesFlagsController::created() {
    BaseViewController::created();
    // The buttons belong to the host view, so they are filled from its component map here. One
    // that the view lacks stays null, and the update methods check for that.
    ui::ViewFactory::mapComponents(this, _hostView->componentsMap());
    addContextListener(TrainsModelEvent::TRAIN_SUBSTATE_CHANGED,
                       bound(this, &MUIWhistlesFlagsController::onTrainsSubstateChanged));
    addContextListener(PlayerModelEvent::WHISTLES_CHANGED,
                       bound(this, &MUIWhistlesFlagsController::onPlayerWhistlesChanged));
    addContextListener(StationModelEvent::NPC_STATION_CHANGED,
                       bound(this, &MUIWhistlesFlagsController::onNPCStationChanged));
    addContextListener(StationModelEvent::STATION_CHANGED,
                       bound(this, &MUIWhistlesFlagsController::onCurrentStationChanged));
    addContextListener(StationModelEvent::FLAGS_COUNT_CHANGED,
                       bound(this, &MUIWhistlesFlagsController::onStationFlagsCountChanged));
}

void MUIWhistlesFlagsController::init() {
    BaseViewController::init();
    updateFlags();
    updateWhistles();
}

void MUIWhistlesFlagsController::setVisibility(bool value) {
    _visibility = value;
    updateFlags();
    updateWhistles();
}

void MUIWhistlesFlagsController::onCurrentStationChanged(core::DispatcherEvent* event) {
    updateWhistles();
    updateFlags();
}

void MUIWhistlesFlagsController::onStationFlagsCountChanged(core::DispatcherEvent* event) {
    updateFlags();
}

void MUIWhistlesFlagsController::onPlayerWhistlesChanged(core::DispatcherEvent* event) {
    updateWhistles();
}

// A visiting train can come only while a rail of the station that it visits is free.
void MUIWhistlesFlagsController::onTrainsSubstateChanged(core::DispatcherEvent* event) {
    updateWhistles();
}

void MUIWhistlesFlagsController::onNPCStationChanged(core::DispatcherEvent* event) {
    updateWhistles();
}

// Looks the station up on each call instead of keeping it, so the answer follows the current uid.
// A uid that finds no station counts as not the player's.
bool MUIWhistlesFlagsController::atPlayerStation() const {
    const auto station = stationModel->getStation(stationModel->currentStationUid());
    return station && station->stationType() == StationType::PLAYER;
}

void MUIWhistlesFlagsController::updateWhistles() {
    if (stationModel->currentStationUid().empty()) {
        return;
    }
    const int count = toInt(playerModel->getWhistleCount());
    // The train service is asked only when there is a whistle to use at the player's own station.
    // If it refuses, the button stays visible with its count but is disabled; with no whistles it
    // is hidden.
    if (count > 0 && atPlayerStation()) {
        setWhistles(count, npcService->canSendNPCToStation());
    } else {
        setWhistles(0, false);
    }
}

void MUIWhistlesFlagsController::setWhistles(int whistleCount, bool enableButton) {
    const int max = gameSettings->getSettingInt(GameSettingId::WHISTLE_MAX);
    // The count is capped before it is drawn. With a maximum of 5, a count of 7 becomes 5 and
    // shows the localized full text, while 3 shows as "3".
    _whistlesCount = std::min(whistleCount, max);
    _enableWhistleButton = enableButton;
    if (!btnWhistle) {
        return;
    }
    if (_whistlesCount > 0 && _visibility) {
        btnWhistle->setVisible(true);
        btnWhistle->setEnabled(_enableWhistleButton);
        btnWhistle->setText(_whistlesCount < max ? std::to_string(_whistlesCount)
                                                 : StaticContext::getLocalization()->getString("BB17"));
    } else {
        btnWhistle->setVisible(false);
    }
    if (GameComponents::instance) {
        GameComponents::instance->updateButtonZentile(GameComponents::WHISTLES, btnWhistle);
    }
}

void MUIWhistlesFlagsController::updateFlags() {
    if (stationModel->currentStationUid().empty()) {
        return;
    }
    const bool player = atPlayerStation();
    const int placed = player ? stationModel->flagsCount() : 0;
    const int max = player ? stationModel->maxFlags() : 0;
    if (!btnFlag) {
        return;
    }
    // Needs free flag places: 3 of 5 shows "3/5", 5 of 5 hides the button, and away from the
    // player's station 0 < 0 fails. The host view must already be in the STATION state, so a
    // caller sets that state before setVisibility(true).
    if (placed < max && _visibility && _hostView->currentState() == MainUIState::STATION) {
        btnFlag->setVisible(true);
        btnFlag->setText(std::to_string(placed) + "/" + std::to_string(max));
    } else {
        btnFlag->setVisible(false);
    }
    // Comes after setVisible, so whatever the component rules do to the button is applied on top
    // of the visibility chosen above.
    if (GameComponents::instance) {
        GameComponents::instance->updateButtonZentile(GameComponents::FLAGS, btnFlag);
    }
}

} // namespace duzeva::game
