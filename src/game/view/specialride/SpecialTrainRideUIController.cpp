/*
 * Runs the ride as a set of states driven by a frame listener. init() resets them and polls until
 * the scenery is ready; then comes the timed tutorial or, for a resumed ride, startGame()
 * directly, which turns the frames on. onFrame() moves the strip until a station is reached, feeds
 * the braking game, and then plays a stop or a pass. At most one of _isArriving, _isAtStation and
 * _isDeparting is set, and _lastStateTime marks when that state began. The train's speed goes
 * through the static Plane::SPEED_MULTIPLIER.
 */
#include "game/view/specialride/SpecialTrainRideUIController.h"

#include "core/log/Logger.h"
#include "core/time/AppTimer.h"
#include "core/time/TimeUtils.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/sound/FxType.h"
#include "game/model/sound/ISoundService.h"
#include "game/model/specialride/ISpecialTrainRideModel.h"
#include "game/model/specialride/SpecialTrainRideEvents.h"
#include "game/model/specialride/SpecialTrainRideViewData.h"
#include "game/model/station/IProfitTooltipService.h"
#include "game/model/station/IStationController.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationVO.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/train/TrainHorn.h"
#include "game/model/train/TrainModel.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/gui/EngineElement.h"
#include "game/view/specialride/GradientGUIElement.h"
#include "game/view/specialride/MessageController.h"
#include "game/view/specialride/SpecialTrainrideGameController.h"
#include "game/view/specialride/StationsController.h"
#include "game/view/station/buildables/DestinationBuilder.h"
#include "game/view/station/planes/Plane.h"
#include "game/view/station/planes/TrainPlaneSpecialTrainRide.h"
#include "game/view/station/train/ITrainGraphics.h"
#include "game/view/tooltip/ProfitTooltipController.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/ui/element/GUIElement.h"

#include <algorithm>

namespace duzeva::game {

namespace {

constexpr double MS_PER_SECOND = 1000;
/// The train's brake and acceleration count up to this much, ms.
constexpr double MAX_TRAIN_TIME_MS = 5000;
/// What the slowing and the speeding up take besides, ms.
constexpr double EXTRA_TRAIN_TIME_MS = 1000;
// At a locomotive speed of 120 the error time is 5000 - 10 * 120 = 3800 ms and the delay 6000 - 16
// * 120 = 4080 ms. They reach 0 at speeds of 500 and 375.
constexpr int BRAKE_ERROR_BASE = 5000;
constexpr int BRAKE_ERROR_PER_SPEED = 10;
constexpr int BRAKE_DELAY_BASE = 6000;
constexpr int BRAKE_DELAY_PER_SPEED = 16;
constexpr int TUTORIAL_DELAY = 1000;
// Counted from the moment the panel hides: an untouched tutorial takes 1000 + 7000 + 9000 = 17000
// ms from startTutorial() to startGame().
constexpr int GAME_AFTER_TUTORIAL = SpecialTrainRideUIController::TUTORIAL_TIME + 2000;
constexpr int TUTORIAL_BAND = 20;
constexpr int HIGHEST_PERCENT = 100;

// A missing train or locomotive counts as speed 0, which leaves the brake delay and the error time
// at their full bases.
int speedOf(const TrainModel* train) {
    const auto locomotive = train ? train->getLocoDefinition() : nullptr;
    return locomotive ? locomotive->speed() : 0;
}

} // namespace

// created() uses the three buttons without a null check, so their ids have to exist in the view.
void SpecialTrainRideUIController::describe(ClassBuilder<SpecialTrainRideUIController>& c) {
    using Self = SpecialTrainRideUIController;
    c.base<BaseViewController>()
        .inject(&Self::stationController)
        .inject(&Self::specialTrainRideModel)
        .inject(&Self::soundService)
        .inject(&Self::contentResources)
        .inject(&Self::definitions)
        .inject(&Self::stationModel)
        .inject(&Self::guiService)
        .inject(&Self::profitTooltipService)
        .view(&Self::_view, "mainUISpecialTrainRideView")
        .component(&Self::grpTutorial, "grpTutorial")
        .component(&Self::btnTutorial, "btnTutorial")
        .component(&Self::grpColoursTutorial, "grpColoursTutorial")
        .component(&Self::btnHome, "btnHome")
        .component(&Self::btnHorn, "btnHorn");
}

// Makes what is kept between showings; init() sets it up again for each one. The two signals bound
// here are how the strip and the braking game hand control back to this class.
void SpecialTrainRideUIController::created() {
    BaseViewController::created();
    btnHome->onTriggered().add(bound(this, &SpecialTrainRideUIController::onHomeButtonTriggered));
    btnHorn->onTriggered().add(bound(this, &SpecialTrainRideUIController::onHornButtonTriggered));
    btnTutorial->onTriggered().add(bound(this, &SpecialTrainRideUIController::onTutorialButtonTriggered));
    _stationsController = make<StationsController>(_uiFactory, _view);
    _stationsController->onStationReached().add(bound(this, &SpecialTrainRideUIController::onMiniGameBegin));
    _gameController = make<SpecialTrainrideGameController>(_view);
    _gameController->onMiniGameCompleted().add(bound(this, &SpecialTrainRideUIController::onMiniGameEnd));
    _messageController = make<specialride::MessageController>(_view);
    _tutorialGradient = make<GradientGUIElement>();
    // The gradient is the engine's own drawing; on the display list its group stays empty.
    if (const Ref element = engineElementOf(grpColoursTutorial)) {
        element->addChild(_tutorialGradient);
    }
}

void SpecialTrainRideUIController::init() {
    BaseViewController::init();
    // The screen is kept: what an earlier ride left in the queue would show first, and hold up the countdown.
    _messageController->clear();
    // Has to come before startWhenResourcesAreReady(), which asks the strip whether a station is
    // left.
    _stationsController->init(specialTrainRideModel->stations());
    _gameStarted = false;
    _isAtStation = false;
    _isArriving = false;
    _isDeparting = false;
    _isPaused = false;
    _stationMiss = false;
    _finished = false;
    _stationProfit = nullptr;
    _lastFrameTime = core::AppTimer::getTimer();
    // deinit() only clears the builder, so the one from an earlier showing is still held here and
    // is disposed before its replacement is made.
    if (const auto previous = std::exchange(_destinationBuilder, nullptr)) {
        previous->dispose();
    }
    _destinationBuilder =
        make<DestinationBuilder>(definitions, stationModel, contentResources, _uiFactory->framework());
    _destinationBuilder->onStationReady().add(bound(this, &SpecialTrainRideUIController::onStationReady));
    // A countdown left from an earlier showing would load a station in the middle of this ride.
    _stationDistancePassTime = 0;
    // Home and the horn wait for the ride's start, which shows them; until then the strip is all there is to see.
    _stationsController->setVisible(true);
    btnHome->setVisible(false);
    btnHorn->setVisible(false);
    startWhenResourcesAreReady();
}

void SpecialTrainRideUIController::startWhenResourcesAreReady() {
    // A timer that led here has already fired, so its id is dropped before setTimer() could try to
    // cancel it.
    _timerId = -1;
    if (!specialTrainRideModel->resourcesReady()) {
        setTimer(&SpecialTrainRideUIController::startWhenResourcesAreReady, RESOURCES_POLL_MS);
        return;
    }
    // Starts the ride's sound and queues the first countdown, which stands still until startGame()
    // turns the frames on. With no station left it asks for the rewards at once.
    onDepart(false);
    loadNextStation();
    // A resumed ride skips the tutorial. If stations are left, the dialog pauses the ride before
    // startGame() runs, so the frames start but only shift the state clock until the dialog is
    // closed.
    if (specialTrainRideModel->resume()) {
        if (_stationsController->hasNextStation()) {
            showDialog(make<SpecialTrainRideViewData>(SpecialTrainRideDialogStates::STATE_UNFINISHED, nullptr));
        }
        startGame();
    } else {
        startTutorial();
    }
}

void SpecialTrainRideUIController::startTutorial() {
    _tutorialGradient->init(TUTORIAL_BAND, TUTORIAL_BAND, TUTORIAL_BAND);
    grpTutorial->setVisible(false);
    btnHome->setVisible(false);
    btnHorn->setVisible(false);
    setTimer(&SpecialTrainRideUIController::showTutorialPanel, TUTORIAL_DELAY);
}

void SpecialTrainRideUIController::showTutorialPanel() {
    grpTutorial->setVisible(true);
    // The tutorial's gauge is as tall as the game's and would cover the strip, which the game hides as well.
    _stationsController->setVisible(false);
    setTimer(&SpecialTrainRideUIController::hideTutorialPanel, TUTORIAL_TIME);
}

void SpecialTrainRideUIController::hideTutorialPanel() {
    grpTutorial->setVisible(false);
    _stationsController->setVisible(true);
    setTimer(&SpecialTrainRideUIController::startGame, GAME_AFTER_TUTORIAL);
}

// Reached from the tutorial's last timer, from its button and from a resumed ride; _gameStarted
// lets only the first call of a showing through.
void SpecialTrainRideUIController::startGame() {
    if (_gameStarted) {
        return;
    }
    // When the button ends the tutorial early, a panel step is still pending and would change the
    // panel and the strip during the game.
    clearTimer();
    _tutorialGradient->clear();
    _gameStarted = true;
    grpTutorial->setVisible(false);
    _stationsController->setVisible(true);
    btnHome->setVisible(true);
    btnHorn->setVisible(true);
    // Without this the first frame would count the whole tutorial as time waited.
    _lastFrameTime = core::AppTimer::getTimer();
    // _framesOn keeps the listener from being added twice and tells stopFrames() whether there is
    // one to remove.
    if (!_framesOn) {
        _framesOn = true;
        _uiFactory->framework()->addFrameListener(bound(this, &SpecialTrainRideUIController::onFrame));
    }
}

void SpecialTrainRideUIController::onFrame() {
    const std::int64_t now = core::AppTimer::getTimer();
    // A clock that steps back counts as no time passed.
    const double waited = static_cast<double>(std::max<std::int64_t>(now - _lastFrameTime, 0));
    _lastFrameTime = now;
    if (_isPaused) {
        // Moving the state's start along with the clock keeps its elapsed time unchanged, so a
        // brake or a departure goes on from where it stood.
        _lastStateTime += waited;
        return;
    }
    // What a late frame does not play is left out of the stop's clock too, as a pause is, and out of the scenery's
    // travel, so that the train still stops where the station stands.
    const double dt = std::min(waited, TrainPlaneSpecialTrainRide::LONGEST_FRAME_STEP_MS);
    _lastStateTime += waited - dt;
    // Set by onMiniGameEnd(); when it runs out, the next station's scenery is loaded. On a pass
    // this also ends the pass, as onDepart(false) clears _stationMiss and queues the next
    // countdown. After a stop the departure below makes that call instead.
    if (_stationDistancePassTime > 0) {
        _stationDistancePassTime -= dt;
        if (_stationDistancePassTime <= 0) {
            loadNextStation();
            if (_stationMiss) {
                onDepart(false);
            }
        }
    }
    _messageController->updateMessages(dt);
    // While the game runs, the strip, the arrival and the departure below wait for its outcome.
    if (_gameController->isInProgress()) {
        _gameController->updateProgress(dt);
        return;
    }
    const auto time = static_cast<double>(now);
    if (_isArriving) {
        if (time >= _lastStateTime + brakeDelay()) {
            // After the delay the speed falls evenly to 0. With a delay of 4080 and a brake time
            // of 4000, 6080 ms into the state leaves 2000, and the multiplier is 0.5.
            const double left = _lastStateTime + brakeDelay() + brakeTime() - time;
            if (left <= 0) {
                Plane::SPEED_MULTIPLIER = 0;
                onArrive();
            } else {
                Plane::SPEED_MULTIPLIER = left / brakeTime();
            }
        }
    } else if (_isDeparting) {
        if (time >= _lastStateTime + DISPATCH_DELAY) {
            // The train stands for DISPATCH_DELAY, then its speed rises evenly to 1. With an
            // acceleration time of 4000, 3000 ms into the state leaves 3000, and the multiplier is
            // 1 - 0.75 = 0.25.
            const double left = _lastStateTime + DISPATCH_DELAY + accelerationTime() - time;
            if (left <= 0) {
                Plane::SPEED_MULTIPLIER = 1;
                onDepart(false);
            } else {
                Plane::SPEED_MULTIPLIER = 1 - left / accelerationTime();
            }
        }
    } else if (_isAtStation) {
        // The stand at the platform is timed by the departing state, so this state lasts only
        // until the next frame that gets this far.
        departFromStation();
    } else if (!_stationMiss) {
        // Only plain travel moves the strip, and reaching a station on it leads to
        // onMiniGameBegin(). During a pass it holds still until the pass time is up.
        _stationsController->updateProgress(dt);
    }
}

void SpecialTrainRideUIController::onMiniGameBegin(SpecialTrainRideStationVO* station) {
    showTravelControls(false);
    _gameController->startMiniGame(station);
    // onFrame() keeps updating messages during the game, so the rest of a countdown would play on
    // over it and delay the verdict.
    _messageController->clear();
}

void SpecialTrainRideUIController::onMiniGameEnd(SpecialTrainrideGameCompletedDTO* outcome) {
    showTravelControls(true);
    const int success = outcome->success;
    const double b = brakeTime();
    const double dl = brakeDelay();
    // In seconds, the unit setStation() is given below. With b = 4000 and dl = 4080 this is 12160
    // / 1000 = 12.16.
    const double t = (b + 2 * dl) / MS_PER_SECOND;
    // A stop also has to allow for the acceleration and twice DISPATCH_DELAY: with an acceleration
    // time of 4000 it takes 20160 ms, against 12160 for a pass.
    _stationDistancePassTime = outcome->failed
                                   ? t * MS_PER_SECOND
                                   : (t + (accelerationTime() + 2 * DISPATCH_DELAY) / MS_PER_SECOND) * MS_PER_SECOND;
    if (const auto plane = stationController->getTrainRideSpecialPlane()) {
        // The lower the success, the further the station is shifted: 80 with an error time of 3800
        // gives 0.2 * 3.8 = 0.76 s, and a direction of 1 turns 12.16 into 12.92, one of -1 into
        // 11.4. Without the cast, integer division would make every result below 100 a full miss.
        const double miss = (1 - static_cast<double>(success) / HIGHEST_PERCENT) * brakeErrorTime() / MS_PER_SECOND;
        plane->setStation(_destinationBuilder->holder(), outcome->direction * miss + t);
    }
    _messageController->afterMiniGameSequence(success);
    soundService->playFx(outcome->failed ? FxType::S_TRAINRIDE_FAIL : FxType::S_TRAINRIDE_SUCCESS);
    SpecialTrainRideStationVO& station = *outcome->station;
    // A station whose destination the table lacks earns no bonus, and its progress still counts.
    _stationProfit = station.destinationDef()
                         ? specialTrainRideModel->getTrainBonusLoad(static_cast<double>(success) / HIGHEST_PERCENT,
                                                                    station.destinationDef())
                         : nullptr;
    // Stored first, so the station already carries its result when the strip is updated and the
    // event goes out.
    station.setSuccess(success);
    _stationsController->updateStations();
    dispatch(
        make<SpecialTrainRideProgressEvent>(SpecialTrainRideProgressEvent::PROGRESS, success, station.stationId()));
    // A pass now waits for _stationDistancePassTime to run out, while a stop starts its brake
    // delay at once.
    if (outcome->failed) {
        onDepart(true);
    } else {
        arriveAtStation();
    }
}

// The time taken here is the start from which onFrame() measures the brake delay and the braking.
// Without a current station the sound gets an empty id.
void SpecialTrainRideUIController::arriveAtStation() {
    _lastStateTime = static_cast<double>(core::AppTimer::getTimer());
    _isArriving = true;
    _isAtStation = false;
    _isDeparting = false;
    soundService->stopTrainride();
    soundService->playArrivalSound(specialTrainRideModel->train(), _currentStation ? _currentStation->uniqueId() : "");
}

void SpecialTrainRideUIController::onArrive() {
    _lastStateTime = static_cast<double>(core::AppTimer::getTimer());
    _isArriving = false;
    _isAtStation = true;
    _isDeparting = false;
    spawnStationProfitTooltip();
}

// Restarts the state clock for DISPATCH_DELAY and the acceleration, so the departure sound is
// started while the train still stands.
void SpecialTrainRideUIController::departFromStation() {
    _lastStateTime = static_cast<double>(core::AppTimer::getTimer());
    _isArriving = false;
    _isAtStation = false;
    _isDeparting = true;
    soundService->stopTrainride();
    soundService->playDepartureSound(specialTrainRideModel->train(),
                                     _currentStation ? _currentStation->uniqueId() : "");
}

// Puts the train into plain travel, at the ride's start as well as after a stop. With stationMiss
// set it only runs on: the ride's sound is left alone and no countdown is queued until onFrame()
// calls again with false.
void SpecialTrainRideUIController::onDepart(bool stationMiss) {
    _lastStateTime = static_cast<double>(core::AppTimer::getTimer());
    _isArriving = false;
    _isAtStation = false;
    _isDeparting = false;
    _stationMiss = stationMiss;
    if (stationMiss) {
        return;
    }
    soundService->playTrainride(specialTrainRideModel->train());
    if (_stationsController->hasNextStation()) {
        _messageController->beforeMiniGameSequence();
    } else {
        finishSpecialTrainRide();
    }
}

void SpecialTrainRideUIController::loadNextStation() {
    // After the last station the scenery already drawn is kept.
    if (!_stationsController->hasNextStation()) {
        return;
    }
    const auto station = _stationsController->currentStation();
    if (!station->destinationDef()) {
        core::Logger::getLogger(getClass())
            ->warn("Special ride station {0} names no destination; nothing is drawn", {station->stationId()});
        _destinationBuilder->clear();
        // Left as it was, the field would name the previous station to the arrival and departure
        // sounds.
        _currentStation = nullptr;
        return;
    }
    _currentStation = _destinationBuilder->loadDestination(station->destinationDef()->id());
}

// Writes the same field as loadNextStation(), so the later of the two decides which station the
// sounds are given.
void SpecialTrainRideUIController::onStationReady(StationVO* station) {
    _currentStation = station;
}

void SpecialTrainRideUIController::spawnStationProfitTooltip() {
    // Taken out of the field first, so a bonus shows at most once, and one that finds no train is
    // dropped instead of turning up at the next station.
    const Ref<TrainLoad> profit = std::exchange(_stationProfit, nullptr);
    if (!profit || profit->isEmpty()) {
        return;
    }
    const auto plane = stationController->getTrainRideSpecialPlane();
    const auto train = plane ? plane->getTrain() : nullptr;
    if (!train) {
        return;
    }
    const auto tooltip = profitTooltipService->getFromPoolOrCreate();
    tooltip->setProfit(profit).setBottomIcon(false).setHidePost(true);
    tooltip->render();
    const zentile::GPoint above = train->getTooltipPos(-1);
    // The train gives the point in its own node's space, while the tooltip starts from a world
    // point.
    tooltip->animateFromWorldPoint(train->getNode()->localToWorld(above));
}

void SpecialTrainRideUIController::onHornButtonTriggered() {
    const auto train = specialTrainRideModel->train();
    // An era without a sound configuration has no horn.
    if (const std::string horn = hornOf(train ? train->getLocoDefinition().get() : nullptr); !horn.empty()) {
        soundService->playFx(horn);
    }
}

void SpecialTrainRideUIController::onHomeButtonTriggered() {
    // Once the rewards are asked for, the ride is over: there is nothing left to leave.
    if (_finished) {
        return;
    }
    showDialog(make<SpecialTrainRideViewData>(SpecialTrainRideDialogStates::STATE_LEAVING, nullptr));
}

void SpecialTrainRideUIController::onTutorialButtonTriggered() {
    startGame();
}

void SpecialTrainRideUIController::showDialog(SpecialTrainRideViewData* data) {
    if (const auto responder = guiService->showNewDialog(DialogId::SPECIAL_TRAIN_RIDE, Ref(data))) {
        responder->onAction().addOnce(bound(this, &SpecialTrainRideUIController::onSpecialTrainRideDialogResponse));
    }
    setPause(true);
}

// Leaving does not lift the pause: the train stays still while the rewards are asked for, and
// close() sets the speed back.
void SpecialTrainRideUIController::onSpecialTrainRideDialogResponse(ActionResponder*, const std::string& action) {
    if (action == ActionResponder::ACTION_CLOSE) {
        setPause(false);
    } else if (action == SpecialTrainRideDialogStates::ACTION_LEAVE) {
        finishSpecialTrainRide();
    }
}

// A dialog can open in the middle of a ramp, so the speed is saved: a train paused at 0.5 goes on
// at 0.5. The 0 holds because onFrame() returns before it writes the multiplier while _isPaused is
// set.
void SpecialTrainRideUIController::setPause(bool paused) {
    if (paused) {
        _speedMultiplier = Plane::SPEED_MULTIPLIER;
        Plane::SPEED_MULTIPLIER = 0;
    } else {
        Plane::SPEED_MULTIPLIER = _speedMultiplier;
    }
    _isPaused = paused;
}

void SpecialTrainRideUIController::finishSpecialTrainRide() {
    // The rewards are asked for once a ride: a leave from the home button must not ask again when the train then
    // pulls out of the last station.
    if (std::exchange(_finished, true)) {
        return;
    }
    dispatch(make<SpecialTrainRideGetRewardsEvent>(SpecialTrainRideGetRewardsEvent::GET_REWARDS));
}

// A train's 3 s become 3000 + 1000 = 4000 ms, and 7 s are held to 5000 + 1000 = 6000. The added
// second keeps the result above 0 even without a train, which matters because onFrame() divides by
// it.
double SpecialTrainRideUIController::brakeTime() const {
    const auto train = specialTrainRideModel->train();
    return std::min((train ? train->brakeTime() : 0) * MS_PER_SECOND, MAX_TRAIN_TIME_MS) + EXTRA_TRAIN_TIME_MS;
}

// Limited in the same way as brakeTime(), and likewise a divisor in onFrame(), for the departure.
double SpecialTrainRideUIController::accelerationTime() const {
    const auto train = specialTrainRideModel->train();
    return std::min((train ? train->accelerationTime() : 0) * MS_PER_SECOND, MAX_TRAIN_TIME_MS) + EXTRA_TRAIN_TIME_MS;
}

double SpecialTrainRideUIController::brakeErrorTime() const {
    return std::max(0, BRAKE_ERROR_BASE - BRAKE_ERROR_PER_SPEED * speedOf(specialTrainRideModel->train()));
}

// onFrame() waits this long once before braking, while onMiniGameEnd() counts it twice in the
// station's time; a change here moves both.
double SpecialTrainRideUIController::brakeDelay() const {
    return std::max(0, BRAKE_DELAY_BASE - BRAKE_DELAY_PER_SPEED * speedOf(specialTrainRideModel->train()));
}

// Home goes with the rest, so leaving is not offered while the braking game runs.
void SpecialTrainRideUIController::showTravelControls(bool visible) {
    _stationsController->setVisible(visible);
    btnHome->setVisible(visible);
    btnHorn->setVisible(visible);
}

// One timer serves the resource poll and the tutorial steps, so setting a step cancels the one
// still pending.
void SpecialTrainRideUIController::setTimer(void (SpecialTrainRideUIController::*step)(), int delayMs) {
    clearTimer();
    _timerId = core::TimeUtils::setTimeout(bound(this, step), delayMs);
}

void SpecialTrainRideUIController::clearTimer() {
    if (_timerId != -1) {
        // -1 stands for no timer, and the field already holds it when clearTimeout() runs.
        core::TimeUtils::clearTimeout(std::exchange(_timerId, -1));
    }
}

// The flag is cleared even when the framework is gone, and a second call finds nothing to do.
void SpecialTrainRideUIController::stopFrames() {
    if (std::exchange(_framesOn, false) && _uiFactory && _uiFactory->framework()) {
        _uiFactory->framework()->removeFrameListener(bound(this, &SpecialTrainRideUIController::onFrame));
    }
}

// Can run for deinit() and again for destroy(). The null checks also cover a screen that goes
// before created() or init() has made these objects.
void SpecialTrainRideUIController::close(bool final) {
    clearTimer();
    if (soundService) {
        soundService->stopTrainride();
    }
    if (_destinationBuilder) {
        if (final) {
            // Emptying the field keeps a later close() from disposing the builder twice.
            std::exchange(_destinationBuilder, nullptr)->dispose();
        } else {
            _destinationBuilder->clear();
        }
    }
    if (_gameController) {
        if (final) {
            _gameController->dispose();
        } else {
            _gameController->clear();
        }
    }
    if (_stationsController) {
        _stationsController->destroyStations();
    }
    stopFrames();
    // The multiplier is static and outlives the screen; a 0 left by a pause or a stop would carry
    // over to whatever reads it next.
    Plane::SPEED_MULTIPLIER = 1;
}

void SpecialTrainRideUIController::deinit() {
    close(false);
    BaseViewController::deinit();
}

void SpecialTrainRideUIController::destroy() {
    close(true);
    // The gradient is made once in created() and kept between showings, so it is disposed here and
    // not in close().
    if (const auto gradient = std::exchange(_tutorialGradient, nullptr)) {
        gradient->dispose();
    }
    BaseViewController::destroy();
}

// The last two arguments are ignored: the ride takes the whole stage, whatever limits are passed.
void SpecialTrainRideUIController::updateSize(double stageWidth, double stageHeight, double, bool) {
    const auto root = view();
    if (!root) {
        return;
    }
    root->setX(0);
    root->setY(0);
    root->setWidth(stageWidth);
    root->setHeight(stageHeight);
    // The views give the gauge's and the tutorial's groups a size of their own, which outranks their filling of the
    // screen: they take the screen's size here, so that what they hold stands at the screen's edges.
    for (const char* id : {"grpBrake", "grpTutorial"}) {
        // Looked up by id on each resize; a group the view lacks is skipped.
        if (const auto group = _view->component<ui::IBaseControl>(id)) {
            group->setWidth(stageWidth);
            group->setHeight(stageHeight);
        }
    }
}

void registerSpecialRideViews(ControllerTables& tables) {
    tables.screens->mapClass<SpecialTrainRideUIController>(ScreenName::SPECIAL_TRAIN_RIDE_VIEW);
}

} // namespace duzeva::game
