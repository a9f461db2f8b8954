#pragma once

#include "core/signals/Signal.h"
#include "runtime/Object.h"

#include <optional>

namespace duzeva::ui {
class IBaseControl;
class ICanHaveChildren;
class IHaveInteraction;
class IView;
} // namespace duzeva::ui

namespace duzeva::game {

class GradientGUIElement;
class SpecialTrainRideStationVO;

/// How one braking game ended.
class SpecialTrainrideGameCompletedDTO final : public Object {
public:
    Ref<SpecialTrainRideStationVO> station;
    /// Per cent: 0 when failed, else 25 to 100.
    int success = 0;
    /// -1 or +1: on which side of the field's middle the arrow stopped; -1 when failed.
    double direction = 0;
    /// The field slid off the gauge before the brake ended the game.
    bool failed = false;
};

/// The braking game at a station of the special ride: an arrow swings to and fro across the gauge while the coloured
/// field slides down it, and a press of the brake swings the lever over to the arrow. The nearer the arrow to the
/// middle of the field then, the better the stop; a field that slides off first misses the station. The ride screen
/// drives it with each frame's time, and hears of its end on `onMiniGameCompleted`.
class SpecialTrainrideGameController final : public Object {
public:
    static constexpr double ARROW_MIN_ANGLE = -80;
    static constexpr double ARROW_MAX_ANGLE = 80;
    static constexpr double LEVER_START_ANGLE = 90;
    /// Degrees per millisecond.
    static constexpr double LEVER_SPEED = 0.1;
    /// The least time from the brake's press to the end of the game, ms.
    static constexpr double LEVER_MIN_DURATION = 1000;
    static constexpr double START_SLIDE_ANGLE = 90;
    static constexpr double STOP_SLIDE_ANGLE = -90;
    static constexpr double GREEN_AREA_MIN_SUCCESS = 1;
    static constexpr double GREEN_AREA_MAX_SUCCESS = 1;
    static constexpr double ORANGE_AREA_MIN_SUCCESS = 0.3;
    static constexpr double ORANGE_AREA_MAX_SUCCESS = 0.9;
    static constexpr double RED_AREA_MIN_SUCCESS = 0.25;
    static constexpr double RED_AREA_MAX_SUCCESS = 0.25;
    /// What a station without a usable difficulty is played with.
    static constexpr int DEFAULT_FIELD_SPEED = 9000;
    static constexpr int DEFAULT_FIELD_WIDTH = 20;
    static constexpr int DEFAULT_HANDLE_PERIOD_LENGTH = 2000;

    explicit SpecialTrainrideGameController(ui::IView* view);

    void startMiniGame(SpecialTrainRideStationVO* station);
    bool isInProgress() const { return _station != nullptr; }
    core::Signal1<SpecialTrainrideGameCompletedDTO*>& onMiniGameCompleted() { return _onMiniGameCompleted; }
    void updateProgress(double deltaTime);
    void showMiniGame();
    void hideMiniGame();
    void completeMiniGame(std::optional<bool> failed = std::nullopt);
    void onBtnBrakeTriggered();
    /// Drops the field's drawing; the next game draws it again.
    void clear();
    void dispose();

    const Ref<GradientGUIElement>& gradient() const { return _gradient; }

private:
    void moveLever(double deltaTime);
    void moveArrowAndField(double deltaTime);

    Ref<ui::IBaseControl> grpBrake;
    Ref<ui::ICanHaveChildren> grpColours;
    Ref<ui::IBaseControl> imgArrow;
    Ref<ui::IBaseControl> imgLever;
    Ref<ui::IHaveInteraction> btnBrake;

    core::Signal1<SpecialTrainrideGameCompletedDTO*> _onMiniGameCompleted;
    Ref<SpecialTrainRideStationVO> _station;
    double _timePassed = 0;
    bool _isBreaking = false;
    double _breakUntilTime = 0;
    bool _arrowClockwise = false;
    Ref<GradientGUIElement> _gradient;
    int _miniGameTimeout = 0;
    double _arrowSpeed = 0;
    int _greenAreaAngle = 0;
    int _orangeAreaAngle = 0;
    int _redAreaAngle = 0;
};

} // namespace duzeva::game
