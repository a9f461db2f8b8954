/*
 * Decides which of two offers the host's view shows and runs what their buttons start.
 * updateVisibility() works out both groups from the flag of setVisibility(), the models and the
 * settings; it runs on a timer, on ride updates and when the flag is set, while the button
 * handlers hide their group at once. The video's path leads from the watch button through the
 * responder's opened and completed signals to a request for reset data, and the model's change
 * event then leads to the claim. _video and _modal carry the state between those steps.
 */
#include "game/view/hud/MUIMiniGameAndSpecialTrainRideController.h"

#include "core/time/TimeUtils.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/minigame/IMiniGameModel.h"
#include "game/model/minigame/MiniGameEvent.h"
#include "game/model/settings/GameSettingsService.h"
#include "game/model/specialride/ISpecialTrainRideModel.h"
#include "game/model/specialride/SpecialTrainRideEvents.h"
#include "game/model/tracking/ITrackingService.h"
#include "game/model/tracking/TrackingActions.h"
#include "game/model/video/IVideoRewardService.h"
#include "game/model/video/VideoRewardResponder.h"
#include "game/model/video/VideoRewardType.h"
#include "game/view/gui/OptionalControls.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

// Only the mini-game's controls are listed as optional. The three controls of the ride are used
// without a test, so a host view has to contain them.
void MUIMiniGameAndSpecialTrainRideController::describe(ClassBuilder<MUIMiniGameAndSpecialTrainRideController>& c) {
    c.base<BaseViewController>()
        .inject(&MUIMiniGameAndSpecialTrainRideController::specialTrainRideModel)
        .inject(&MUIMiniGameAndSpecialTrainRideController::miniGameModel)
        .inject(&MUIMiniGameAndSpecialTrainRideController::videoRewardService)
        .inject(&MUIMiniGameAndSpecialTrainRideController::trackingService)
        .inject(&MUIMiniGameAndSpecialTrainRideController::gameSettings)
        .inject(&MUIMiniGameAndSpecialTrainRideController::guiService)
        .component(&MUIMiniGameAndSpecialTrainRideController::grpMinigame, "grpMinigame")
        .component(&MUIMiniGameAndSpecialTrainRideController::btnWatchAd, "btnWatchAd")
        .component(&MUIMiniGameAndSpecialTrainRideController::btnCancelMinigame, "btnCancelMinigame")
        .component(&MUIMiniGameAndSpecialTrainRideController::grpSpecialTrainRide, "grpSpecialTrainRide")
        .component(&MUIMiniGameAndSpecialTrainRideController::btnEnterSpecialTrainRide, "btnEnterSpecialTrainRide")
        .component(&MUIMiniGameAndSpecialTrainRideController::btnCancelSpecialTrainRide, "btnCancelSpecialTrainRide")
        .extension(OptionalControls{{"grpMinigame", "btnWatchAd", "btnCancelMinigame"}});
}

MUIMiniGameAndSpecialTrainRideController::MUIMiniGameAndSpecialTrainRideController(ui::View* hostView)
    : _hostView(hostView) {}

void MUIMiniGameAndSpecialTrainRideController::created() {
    BaseViewController::created();
    ui::ViewFactory::mapComponents(this, _hostView->componentsMap());
    addContextListener(SpecialTrainRideUpdateEvent::UPDATE,
                       bound(this, &MUIMiniGameAndSpecialTrainRideController::onSpecialTrainRideUpdate));
    if (btnWatchAd) {
        btnWatchAd->onTriggered().add(bound(this, &MUIMiniGameAndSpecialTrainRideController::onBtnWatchAdMiniGame));
    }
    if (btnCancelMinigame) {
        btnCancelMinigame->onTriggered().add(
            bound(this, &MUIMiniGameAndSpecialTrainRideController::onBtnCancelMiniGame));
    }
    btnEnterSpecialTrainRide->onTriggered().add(
        bound(this, &MUIMiniGameAndSpecialTrainRideController::onBtnEnterSpecialTrainRide));
    btnCancelSpecialTrainRide->onTriggered().add(
        bound(this, &MUIMiniGameAndSpecialTrainRideController::onBtnCancelSpecialTrainRide));
}

void MUIMiniGameAndSpecialTrainRideController::init() {
    videoRewardService->onAvailabilityChanged().add(
        bound(this, &MUIMiniGameAndSpecialTrainRideController::onVideoAvailabilityChanged));
    // Clearing first means that a second init() without a deinit() in between doesn't leave two
    // timers running, of which only the newer could still be stopped.
    core::TimeUtils::clearInterval(_updateIntervalId);
    _updateIntervalId = core::TimeUtils::setInterval(
        bound(this, &MUIMiniGameAndSpecialTrainRideController::updateTimer), UPDATE_INTERVAL_MS);
}

void MUIMiniGameAndSpecialTrainRideController::deinit() {
    videoRewardService->onAvailabilityChanged().remove(
        bound(this, &MUIMiniGameAndSpecialTrainRideController::onVideoAvailabilityChanged));
    // Setting the id back to 0 keeps a later destroy() or init() from clearing the same timer a
    // second time.
    core::TimeUtils::clearInterval(std::exchange(_updateIntervalId, 0));
}

void MUIMiniGameAndSpecialTrainRideController::destroy() {
    // Covers a controller that is destroyed without deinit(). Since deinit() doesn't touch the
    // progress dialog, this is also the last point at which it gets closed.
    core::TimeUtils::clearInterval(std::exchange(_updateIntervalId, 0));
    closeModal();
    BaseViewController::destroy();
}

// Takes effect at once instead of at the next tick. Hiding depends on this, because the timer does
// nothing while the flag is false.
void MUIMiniGameAndSpecialTrainRideController::setVisibility(bool value) {
    _visibility = value;
    updateVisibility();
}

// Nothing here listens for changes of the mini-game's offer or of the ride setting, so this tick
// is what picks them up, within about a second.
void MUIMiniGameAndSpecialTrainRideController::updateTimer() {
    if (_visibility) {
        updateVisibility();
    }
}

void MUIMiniGameAndSpecialTrainRideController::updateVisibility() {
    // Until the game makes the ride's model, no ride is ready.
    bool rideReady = specialTrainRideModel && specialTrainRideModel->canEnterSpecialTrainRide();
    if (grpMinigame) {
        // The mini-game's offer of a reset comes first.
        const bool videoOffered = miniGameModel && miniGameModel->canPlayVideoAdFromMainUI();
        // With both offers ready, videoOffered is true, the ride drops out and only the
        // mini-game's group shows. In a view without that group this step is skipped, and the ride
        // shows whatever the mini-game offers.
        rideReady = rideReady && !videoOffered;
        grpMinigame->setVisible(_visibility && videoOffered);
    }
    grpSpecialTrainRide->setVisible(rideReady && _visibility && gameSettings->specialTrainrideOn());
}

void MUIMiniGameAndSpecialTrainRideController::onSpecialTrainRideUpdate(core::DispatcherEvent* event) {
    updateVisibility();
    const bool canEnter = specialTrainRideModel && specialTrainRideModel->canEnterSpecialTrainRide();
    // Tracks only the change from not ready to ready. Updates that find false, true, true, false,
    // true send two events, at the second and the fifth. The stored state must be replaced after
    // this test, or no change would ever be seen.
    if (!_lastVisibilityTrackingState && canEnter) {
        Value properties = Value::map();
        properties.set("action", SpecialTrainRideTrackingAction::DISPLAY_ACTION);
        trackingService->trackEvent(SpecialTrainRideTrackingAction::EVENT_NAME, properties);
    }
    _lastVisibilityTrackingState = canEnter;
}

void MUIMiniGameAndSpecialTrainRideController::onBtnWatchAdMiniGame() {
    if (grpMinigame) {
        grpMinigame->setVisible(false);
    }
    // Each play gets its own responder, with both handlers hooked before play(), so that a signal
    // given during that call isn't missed.
    const auto responder = make<VideoRewardResponder>(VideoRewardType::MINIGAME_RESET);
    responder->completed().addOnce(bound(this, &MUIMiniGameAndSpecialTrainRideController::onVideoAdPlayed));
    responder->opened().addOnce(bound(this, &MUIMiniGameAndSpecialTrainRideController::onVideoAdOpened));
    videoRewardService->play(responder);
}

void MUIMiniGameAndSpecialTrainRideController::onVideoAdOpened(IVideoRewardResponder* responder) {
    _video = responder;
    // Closes a dialog that is still open from an earlier video; otherwise the assignment below
    // would drop the only reference held here, and closeModal() could no longer reach it.
    closeModal();
    // It stays open under the video, and until the reset has come back from the server.
    _modal = guiService->showProgressModalDialog();
}

void MUIMiniGameAndSpecialTrainRideController::onVideoAdPlayed(IVideoRewardResponder* responder) {
    // Another responder's completion leaves the video being followed as it is.
    if (responder == _video) {
        _video = nullptr;
    }
    // Without success nothing is requested, so no change event would come to close the dialog, and
    // it has to close here.
    if (!responder->success()) {
        closeModal();
        return;
    }
    // Listens before the request goes out, so that an answer arriving during dispatch() is caught.
    // The listener exists only for this wait: at other times a change of the mini-game's data
    // mustn't claim anything.
    addContextListener(MiniGameModelEvent::CHANGE,
                       bound(this, &MUIMiniGameAndSpecialTrainRideController::onMinigameDataChange));
    const auto request = make<MiniGameEvent>(MiniGameEvent::REQUEST_DATA);
    request->resetForVideAd = true;
    dispatch(request);
}

void MUIMiniGameAndSpecialTrainRideController::onMinigameDataChange(core::DispatcherEvent* event) {
    // Removed before the claim is sent, so that a change caused by the claim itself doesn't come
    // back here and claim again.
    removeContextListener(MiniGameModelEvent::CHANGE,
                          bound(this, &MUIMiniGameAndSpecialTrainRideController::onMinigameDataChange));
    closeModal();
    dispatch(make<MiniGameEvent>(MiniGameEvent::CLAIM_REWARD));
}

// A video that has completed is no longer in _video, so a change of availability after a success
// doesn't close the dialog while the reset data is still on its way.
void MUIMiniGameAndSpecialTrainRideController::onVideoAvailabilityChanged() {
    // A video that the player left before its reward may end without a word: once none plays, the wait is over.
    if (_video && !videoRewardService->isPlaying()) {
        _video = nullptr;
        closeModal();
    }
}

void MUIMiniGameAndSpecialTrainRideController::closeModal() {
    // _modal is emptied before close() runs, so a call that comes back here during closing finds
    // nothing left to close, and calling this without an open dialog does nothing.
    if (const auto modal = std::exchange(_modal, nullptr)) {
        modal->close();
    }
}

void MUIMiniGameAndSpecialTrainRideController::onBtnCancelMiniGame() {
    // Hiding the group alone wouldn't last, since the next tick asks the model again whether to
    // offer the video; so the model is told as well.
    if (miniGameModel) {
        miniGameModel->markCanceledOrPlayedFromMainUI();
    }
    if (grpMinigame) {
        grpMinigame->setVisible(false);
    }
}

void MUIMiniGameAndSpecialTrainRideController::onBtnEnterSpecialTrainRide() {
    // Hidden before the model is called, so that a ride update sent during the call has the last
    // word on what shows.
    grpSpecialTrainRide->setVisible(false);
    if (specialTrainRideModel) {
        specialTrainRideModel->enterSpecialTrainRide();
    }
}

void MUIMiniGameAndSpecialTrainRideController::onBtnCancelSpecialTrainRide() {
    // The same order as for entering: the group goes first, and the model's update may then decide
    // anew.
    grpSpecialTrainRide->setVisible(false);
    if (specialTrainRideModel) {
        specialTrainRideModel->cancelSpecialTrainRide(true);
    }
}

} // namespace duzeva::game
