/*
 * Plays one braking game at a time, driven by the time passed to updateProgress(). startMiniGame()
 * sets the arrow, the lever and the coloured field, and from then on `_station` being non-null
 * means that a game is running. Until the brake is pressed the arrow and the field move; after the
 * press both stand still and only the lever moves, so the press alone fixes the score. Both
 * courses end in completeMiniGame(), which turns the distance between arrow and field into per
 * cent, reports it, hides the panel and lets go of the station.
 */
#include "game/view/specialride/SpecialTrainrideGameController.h"

#include "core/log/Logger.h"
#include "game/definitions/SpecialTrainRideDefinitions.h"
#include "game/model/specialride/ISpecialTrainRideModel.h"
#include "game/view/gui/EngineElement.h"
#include "game/view/specialride/GradientGUIElement.h"
#include "host/Random.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"
#include "zentile2d/ui/element/GUIElement.h"

#include <cmath>

namespace duzeva::game {

namespace {

/// Within this many degrees the lever stands on the arrow.
constexpr double LEVER_ON_ARROW = 0.1;

struct Difficulty {
    // A duration in spite of its name: the milliseconds in which the field slides its 180 degrees,
    // so a larger number makes a slower field.
    int fieldSpeed;
    // Degrees given to each of the green, orange and red areas, counted outwards from the field's
    // middle.
    int fieldWidth;
    // Milliseconds for one sweep of the arrow from end to end; there and back takes twice as long.
    int handlePeriodLength;
};

/// A station without a difficulty, or with a speed or period that could never be played, gets the gentlest one.
Difficulty difficultyOf(const SpecialTrainRideStationVO& station) {
    const auto& definition = station.difficultyDef();
    // Speed and period are both divisors later on, so neither may be 0. The width is not checked
    // here: a width of 0 only leaves the areas empty, because completeMiniGame() never divides by
    // a width that its strict comparisons have not let through.
    if (definition && definition->fieldSpeed() > 0 && definition->handlePeriodLength() > 0) {
        return {definition->fieldSpeed(), definition->fieldWidth(), definition->handlePeriodLength()};
    }
    core::Logger::getLogger(classOf<SpecialTrainrideGameController>())
        ->warn("Special ride station {0} has no usable difficulty; played with the default one", {station.stationId()});
    return {SpecialTrainrideGameController::DEFAULT_FIELD_SPEED, SpecialTrainrideGameController::DEFAULT_FIELD_WIDTH,
            SpecialTrainrideGameController::DEFAULT_HANDLE_PERIOD_LENGTH};
}

} // namespace

SpecialTrainrideGameController::SpecialTrainrideGameController(ui::IView* view)
    : grpBrake(view->component<ui::IBaseControl>("grpBrake")),
      grpColours(view->component<ui::ICanHaveChildren>("grpColours")),
      imgArrow(view->component<ui::IBaseControl>("imgArrow")),
      imgLever(view->component<ui::IBaseControl>("imgLever")),
      btnBrake(view->component<ui::IHaveInteraction>("btnBrake")) {
    hideMiniGame();
    if (btnBrake) {
        btnBrake->onMouseDown().add(bound(this, &SpecialTrainrideGameController::onBtnBrakeTriggered));
    }
    // One field serves each game of this controller; startMiniGame() only gives it new areas and
    // turns it back to the start.
    _gradient = make<GradientGUIElement>();
    // The gradient is the engine's own drawing; on the display list its group stays empty.
    if (const Ref element = engineElementOf(grpColours)) {
        element->addChild(_gradient);
    }
}

void SpecialTrainrideGameController::startMiniGame(SpecialTrainRideStationVO* station) {
    _timePassed = 0;
    _isBreaking = false;
    _breakUntilTime = 0;
    imgArrow->setRotation(ARROW_MIN_ANGLE + ARROW_MAX_ANGLE * host::random().next());
    imgLever->setRotation(LEVER_START_ANGLE);
    const Difficulty difficulty = difficultyOf(*station);
    _greenAreaAngle = difficulty.fieldWidth;
    _orangeAreaAngle = difficulty.fieldWidth;
    _redAreaAngle = difficulty.fieldWidth;
    // Degrees per millisecond: a period of 2000 gives 160 / 2000 = 0.08.
    _arrowSpeed = (ARROW_MAX_ANGLE - ARROW_MIN_ANGLE) / difficulty.handlePeriodLength;
    _miniGameTimeout = difficulty.fieldSpeed;
    _station = station;
    _gradient->init(_greenAreaAngle, _orangeAreaAngle, _redAreaAngle);
    // The rotation is the field's middle. With a width of 20 it starts at 70 and the game is lost
    // at -110, which is 180 degrees on.
    _gradient->setRotation(START_SLIDE_ANGLE - _greenAreaAngle);
    showMiniGame();
}

void SpecialTrainrideGameController::updateProgress(double deltaTime) {
    if (!_station) {
        return;
    }
    _timePassed += deltaTime;
    if (_isBreaking) {
        moveLever(deltaTime);
    } else {
        moveArrowAndField(deltaTime);
    }
}

// Brings the lever to the resting arrow, then waits out the least duration. The clamps land it
// exactly on the arrow instead of letting it swing past: with the arrow at 10 and the lever at 12,
// a step of 50 ms would reach 7 but stops at 10. The game ends on a later update, once the lever
// stands there and the time is up.
void SpecialTrainrideGameController::moveLever(double deltaTime) {
    const double arrow = imgArrow->rotation();
    const double lever = imgLever->rotation();
    if (arrow - lever > LEVER_ON_ARROW) {
        imgLever->setRotation(std::min(lever + LEVER_SPEED * deltaTime, arrow));
    } else if (arrow - lever < -LEVER_ON_ARROW) {
        imgLever->setRotation(std::max(lever - LEVER_SPEED * deltaTime, arrow));
    } else if (_breakUntilTime <= _timePassed) {
        completeMiniGame(false);
    }
}

void SpecialTrainrideGameController::moveArrowAndField(double deltaTime) {
    double arrow = imgArrow->rotation();
    if (_arrowClockwise) {
        arrow += _arrowSpeed * deltaTime;
        // What a long step overshoots is dropped: the arrow rests on the end of the gauge for this
        // update and turns back with the next.
        if (arrow >= ARROW_MAX_ANGLE) {
            arrow = ARROW_MAX_ANGLE;
            _arrowClockwise = false;
        }
    } else {
        arrow -= _arrowSpeed * deltaTime;
        if (arrow <= ARROW_MIN_ANGLE) {
            arrow = ARROW_MIN_ANGLE;
            _arrowClockwise = true;
        }
    }
    imgArrow->setRotation(arrow);
    // The step is a share of the whole slide, so its pace depends on the time passed and not on
    // the frame rate: 16 ms of 9000 turn the field by 180 * 16 / 9000 = 0.32 degrees.
    _gradient->setRotation(_gradient->rotation() -
                           (START_SLIDE_ANGLE - STOP_SLIDE_ANGLE) * deltaTime / _miniGameTimeout);
    if (_gradient->rotation() <= STOP_SLIDE_ANGLE - _greenAreaAngle) {
        completeMiniGame(true);
    }
}

// A press outside a game has no lasting effect, since updateProgress() returns early without a
// station and startMiniGame() resets both values.
void SpecialTrainrideGameController::onBtnBrakeTriggered() {
    _isBreaking = true;
    // This is only a lower bound. From 90 the lever reaches an arrow at 40 in 500 ms and waits for
    // the rest of the second, but needs 1200 ms to an arrow at -30.
    _breakUntilTime = _timePassed + LEVER_MIN_DURATION;
}

// Scores the game from where arrow and field stand now. Without an argument it counts as not
// failed; only `true` skips the scoring and reports 0.
void SpecialTrainrideGameController::completeMiniGame(std::optional<bool> failed) {
    const bool hasFailed = failed.value_or(false);
    double fraction = 0;
    double direction = -1;
    if (!hasFailed) {
        const double field = _gradient->rotation();
        const double arrow = imgArrow->rotation();
        const double d = std::abs(field - arrow);
        // An arrow exactly on the middle counts as +1.
        direction = field < arrow ? -1 : 1;
        const double green = _greenAreaAngle;
        const double orange = _orangeAreaAngle;
        const double red = _redAreaAngle;
        if (d < green) {
            fraction = GREEN_AREA_MIN_SUCCESS + (1 - d / green) * (GREEN_AREA_MAX_SUCCESS - GREEN_AREA_MIN_SUCCESS);
        } else if (d < green + orange) {
            // Falls evenly across the orange area, from 0.9 at its inner edge towards 0.3 at its
            // outer one. With widths of 20, a distance of 27.5 gives 0.3 + 0.625 * 0.6 = 0.675,
            // which is rounded up to 68 per cent.
            fraction = ORANGE_AREA_MIN_SUCCESS +
                       (1 - (d - green) / orange) * (ORANGE_AREA_MAX_SUCCESS - ORANGE_AREA_MIN_SUCCESS);
        } else if (d < green + orange + red) {
            fraction =
                RED_AREA_MIN_SUCCESS + (1 - (d - green - orange) / red) * (RED_AREA_MAX_SUCCESS - RED_AREA_MIN_SUCCESS);
        } else {
            // An arrow beyond the red area still earns the red result of 25 per cent; only a field
            // that slid off earns 0.
            fraction = RED_AREA_MIN_SUCCESS;
        }
    }
    const auto outcome = make<SpecialTrainrideGameCompletedDTO>();
    outcome->station = _station;
    outcome->direction = direction;
    outcome->success = static_cast<int>(std::ceil(fraction * 100));
    outcome->failed = hasFailed;
    // Listeners run while isInProgress() is still true; the panel is hidden and the station
    // released after they return.
    _onMiniGameCompleted.dispatch(outcome);
    hideMiniGame();
    _station = nullptr;
}

void SpecialTrainrideGameController::showMiniGame() {
    if (grpBrake) {
        grpBrake->setVisible(true);
    }
}

void SpecialTrainrideGameController::hideMiniGame() {
    if (grpBrake) {
        grpBrake->setVisible(false);
    }
}

void SpecialTrainrideGameController::clear() {
    if (_gradient) {
        _gradient->clear();
    }
}

void SpecialTrainrideGameController::dispose() {
    clear();
    // Emptying the member first makes a second call harmless. No game can be started afterwards,
    // as startMiniGame() needs the field.
    if (const auto gradient = std::exchange(_gradient, nullptr)) {
        gradient->dispose();
    }
    _station = nullptr;
    _onMiniGameCompleted.removeAll();
}

} // namespace duzeva::game
