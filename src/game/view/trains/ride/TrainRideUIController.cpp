/*
 * Keeps the controls shown during a train ride in step with the player, the train and the device's
 * screen shape. Experience and whistles arrive as context events, the countdown is redrawn by a
 * frame listener, and notch or home indicator changes come through a static helper. The frame
 * listener runs from init() until deinit(), or until onFrame() finds the train gone; the helper's
 * listener lasts from created() to destroy(). Apart from the horn, which plays a sound directly,
 * the buttons only dispatch events and leave the work to their listeners.
 */
#include "game/view/trains/ride/TrainRideUIController.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/util/TimeFormatUtil.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/player/DuzevaPlayerVO.h"
#include "game/model/player/GameComponents.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/PlayerModelEvent.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/model/sound/ISoundService.h"
#include "game/model/train/ITrainRideModel.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainHorn.h"
#include "game/model/train/TrainModel.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/hud/MUIBaseMaterialController.h"
#include "game/view/hud/MUILevelProgressController.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/control/button/Button.h"
#include "ui/util/SensorHousingHelper.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"

#include <cmath>

namespace duzeva::game {

// The two controls named as optional may be absent from a view, which is why the code checks
// grpWhistle and lblArrival for null but uses the other controls directly.
void TrainRideUIController::describe(ClassBuilder<TrainRideUIController>& c) {
    c.base<BaseViewController>()
        .inject(&TrainRideUIController::trainRideModel)
        .inject(&TrainRideUIController::playerModel)
        .inject(&TrainRideUIController::soundService)
        .inject(&TrainRideUIController::timeService)
        .inject(&TrainRideUIController::gameSettings)
        .view(&TrainRideUIController::_view, "mainUITrainRideView")
        .component(&TrainRideUIController::btnHome, "btnHome")
        .component(&TrainRideUIController::btnHorn, "btnHorn")
        .component(&TrainRideUIController::btnSpeedUp, "btnSpeedUp")
        .component(&TrainRideUIController::lblArrival, "lblArrival")
        .component(&TrainRideUIController::btnGems, "btnGems")
        .component(&TrainRideUIController::grpWhistle, "grpWhistle")
        .component(&TrainRideUIController::lblWhistleCount, "lblWhistleCount")
        .component(&TrainRideUIController::lblXpNeeded, "lblXpNeeded")
        .component(&TrainRideUIController::pbarXpNeeded, "pbarXpNeeded")
        .extension(OptionalControls{{"grpWhistle", "lblArrival"}});
}

std::string TrainRideUIController::timeLeft(double arrivalMs, double nowMs) {
    // Rounding up keeps a started second on display: 60,001 ms left gives 61 seconds, exactly
    // 60,000 ms gives 60, and 1 ms still gives 1.
    const double seconds = std::ceil((arrivalMs - nowMs) / 1000.0);
    // Converting NaN or infinity to int is undefined behaviour, so a time that is not finite is
    // shown as 0.
    return TimeFormatUtil::formatTime(std::isfinite(seconds) ? static_cast<int>(seconds) : 0);
}

// The limit itself is still written out: 999 gives "999" and 1000 gives "999+".
std::string TrainRideUIController::whistlesText(double whistles) {
    return whistles <= MAX_SHOWN_WHISTLES ? core::NumberFormatUtil::toInteger(whistles)
                                          : std::to_string(MAX_SHOWN_WHISTLES) + "+";
}

void TrainRideUIController::created() {
    BaseViewController::created();
    btnHome->onTriggered().add(bound(this, &TrainRideUIController::onHomeButtonTriggered));
    btnHorn->onTriggered().add(bound(this, &TrainRideUIController::onHornTriggered));
    btnSpeedUp->onTriggered().add(bound(this, &TrainRideUIController::onBtnSpeedUpTriggered));
    btnGems->onTriggered().add(bound(this, &TrainRideUIController::onBtnGemsTriggered));
    pbarXpNeeded->setMin(0);
    // Set before init() runs, because onPlayerExperienceChanged() reads the maximum back from the
    // bar for its label.
    pbarXpNeeded->setMax(gameSettings->getSettingInt(GameSettingId::XP_FOR_WHISTLE));
    // Both sub-controllers work on this same view rather than on one of their own.
    addSubController(make<MUIBaseMaterialController>(_view));
    addSubController(make<MUILevelProgressController>(_view));
    addContextListener(PlayerModelEvent::EXPERIENCE_CHANGED,
                       bound(this, &TrainRideUIController::onPlayerExperienceChanged));
    addContextListener(PlayerModelEvent::WHISTLES_CHANGED,
                       bound(this, &TrainRideUIController::onPlayerWhistlesChanged));
    // The helper is static and not tied to this controller's life, so destroy() has to remove the
    // same callback again.
    ui::SensorHousingHelper::addOnStateChange(bound(this, &TrainRideUIController::onStateChange));
}

void TrainRideUIController::init() {
    BaseViewController::init();
    // The handlers ignore their event and read the player model, so they can be called with null
    // to fill in the first values.
    onPlayerExperienceChanged(nullptr);
    onPlayerWhistlesChanged(nullptr);
    // Without a train there is no arrival to count down to, so no frame listener is added.
    if (trainRideModel->train()) {
        showSpeedUp(true);
        uiFactory()->framework()->addFrameListener(bound(this, &TrainRideUIController::onFrame));
    }
    if (grpWhistle) {
        const auto& components = GameComponents::instance;
        // The whistles also show when there is no GameComponents instance to ask; with one, only
        // STATE_SHOW makes them visible.
        grpWhistle->setVisible(!components ||
                               components->getFeatureState(GameComponents::WHISTLES) == GameComponents::STATE_SHOW);
    }
}

// May run when no listener is registered, as after an init() without a train, and again from
// destroy() after deinit(). The callback has to be built from the same object and method as in
// init() for the removal to find it.
void TrainRideUIController::stopFrames() {
    if (const auto factory = uiFactory(); factory && factory->framework()) {
        factory->framework()->removeFrameListener(bound(this, &TrainRideUIController::onFrame));
    }
}

void TrainRideUIController::deinit() {
    stopFrames();
    BaseViewController::deinit();
}

void TrainRideUIController::destroy() {
    ui::SensorHousingHelper::removeOnStateChange(bound(this, &TrainRideUIController::onStateChange));
    stopFrames();
    BaseViewController::destroy();
}

void TrainRideUIController::updateSize(double stageWidth, double stageHeight, double /*maxWidth*/,
                                       bool /*stretchHeight*/) {
    const auto root = view();
    // A size can arrive while there is no view to apply it to.
    if (!root) {
        return;
    }
    root->setX(0);
    root->setY(0);
    root->setWidth(stageWidth);
    root->setHeight(stageHeight);
}

// The button and its label change together, so the label never explains a countdown that is
// hidden.
void TrainRideUIController::showSpeedUp(bool shown) {
    btnSpeedUp->setVisible(shown);
    if (lblArrival) {
        lblArrival->setVisible(shown);
    }
}

void TrainRideUIController::onFrame() {
    const auto train = trainRideModel->train();
    // The ride's train can disappear while the display is open. The countdown is then hidden and
    // the listener removed, and only another init() starts it again.
    if (!train) {
        showSpeedUp(false);
        stopFrames();
        return;
    }
    // The remaining time is taken against the server's clock rather than the device's, so a
    // wrongly set device clock does not shift the countdown.
    btnSpeedUp->setText(timeLeft(train->arrival(), timeService->currentServerTime()));
}

void TrainRideUIController::onPlayerExperienceChanged(core::DispatcherEvent* /*event*/) {
    const double experience = playerModel->duzevaPlayer()->trainRideExperience();
    pbarXpNeeded->setValue(experience);
    // The label's localized text gets two values, the current experience and the bar's maximum;
    // with 120 of 500 these are "120" and "500".
    _view->updateLocalizedProperty(
        lblXpNeeded, "text", {Value(numberToPlainText(experience)), Value(numberToPlainText(pbarXpNeeded->max()))});
}

void TrainRideUIController::onPlayerWhistlesChanged(core::DispatcherEvent* /*event*/) {
    lblWhistleCount->setText(whistlesText(playerModel->getWhistleCount()));
}

void TrainRideUIController::onHomeButtonTriggered() {
    dispatch(make<TrainRideUIEvent>(TrainRideUIEvent::REQUESTED_CLOSE_TRAIN_RIDE));
}

void TrainRideUIController::onHornTriggered() {
    const auto train = trainRideModel->train();
    if (!train) {
        return;
    }
    // hornOf() may give an empty name, and then no sound is played.
    if (const std::string horn = hornOf(train->getLocoDefinition().get()); !horn.empty()) {
        soundService->playFx(horn);
    }
}

void TrainRideUIController::onBtnSpeedUpTriggered() {
    // The button stays visible until the next frame after the train has gone, so a press can still
    // arrive without a train and is ignored.
    if (const auto train = trainRideModel->train()) {
        dispatch(make<TrainEvent>(TrainEvent::SPEED_UP_TRAIN, train->uid()));
    }
}

void TrainRideUIController::onBtnGemsTriggered() {
    dispatch(make<PaymentEvent>(PaymentEvent::REQUESTED_OPEN_GEMS_OFFER));
}

void TrainRideUIController::onStateChange(std::optional<std::string> notchState,
                                          std::optional<std::string> homeIndicatorState) {
    // Each value is optional, and an absent one causes no state change. When both are given, the
    // notch state is applied first and the home indicator state after it.
    if (notchState) {
        _view->setCurrentState(*notchState);
    }
    if (homeIndicatorState) {
        _view->setCurrentState(*homeIndicatorState);
    }
}

} // namespace duzeva::game
