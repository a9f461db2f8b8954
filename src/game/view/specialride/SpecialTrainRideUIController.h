#pragma once

#include "game/view/gui/BaseViewController.h"

#include <cstdint>

namespace duzeva::ui {
class IBaseControl;
class ICanHaveChildren;
class IHaveInteraction;
} // namespace duzeva::ui

namespace duzeva::game {

namespace specialride {
class MessageController;
}

class ActionResponder;
struct ControllerTables;
class DestinationBuilder;
class GradientGUIElement;
class IContentResourceService;
class IDefinitionsDatabase;
class IGUIService;
class IProfitTooltipService;
class ISoundService;
class ISpecialTrainRideModel;
class IStationController;
class IStationModel;
class SpecialTrainRideStationVO;
class SpecialTrainRideViewData;
class SpecialTrainrideGameCompletedDTO;
class SpecialTrainrideGameController;
class StationsController;
class StationVO;
class TrainLoad;

/// The screen over a special train ride. It shows a tutorial on a new ride, moves the stations strip while the train
/// travels, counts down before every station, runs the braking game there, and turns its outcome into a stop at the
/// platform or a pass; it reports each station's result, shows its bonus over the train, and sounds the ride. After
/// the last station, or when the player leaves, it asks for the ride's rewards; the reward flow closes it.
class SpecialTrainRideUIController final : public BaseViewController {
public:
    static constexpr int TUTORIAL_TIME = 7000;
    /// How long the train stands at a station before it pulls out, ms.
    static constexpr int DISPATCH_DELAY = 2000;
    /// How often a screen that waits for the ride's scenery looks again, ms.
    static constexpr int RESOURCES_POLL_MS = 100;

    static void describe(ClassBuilder<SpecialTrainRideUIController>& c);

    bool cancelable() const override { return true; }
    ControllerKind kind() const override { return ControllerKind::TrainRide; }
    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;
    void updateSize(double stageWidth, double stageHeight, double maxWidth, bool stretchHeight) override;

    // The ride train's timing, in ms.
    double brakeTime() const;
    double accelerationTime() const;
    /// 0 for a locomotive so fast that the sum would not be positive.
    double brakeErrorTime() const;
    double brakeDelay() const;

    const Ref<StationsController>& stationsController() const { return _stationsController; }
    const Ref<SpecialTrainrideGameController>& gameController() const { return _gameController; }
    const Ref<specialride::MessageController>& messageController() const { return _messageController; }
    bool gameStarted() const { return _gameStarted; }
    bool isPaused() const { return _isPaused; }
    /// The station whose scenery the screen draws, or null while a station names no destination.
    const Ref<StationVO>& currentStation() const { return _currentStation; }
    /// The bonus of the station just played, which shows over the train once it stands at the platform.
    const Ref<TrainLoad>& stationBonus() const { return _stationProfit; }

private:
    void startWhenResourcesAreReady();
    void startTutorial();
    void showTutorialPanel();
    void hideTutorialPanel();
    void startGame();
    void onStationReady(StationVO* station);
    void onMiniGameBegin(SpecialTrainRideStationVO* station);
    void onMiniGameEnd(SpecialTrainrideGameCompletedDTO* outcome);
    void loadNextStation();
    void setPause(bool paused);
    void spawnStationProfitTooltip();
    void onHomeButtonTriggered();
    void onHornButtonTriggered();
    void onTutorialButtonTriggered();
    void finishSpecialTrainRide();
    void showDialog(SpecialTrainRideViewData* data);
    void onSpecialTrainRideDialogResponse(ActionResponder* responder, const std::string& action);
    void arriveAtStation();
    void departFromStation();
    void onArrive();
    void onDepart(bool stationMiss);
    void onFrame();
    void setTimer(void (SpecialTrainRideUIController::*step)(), int delayMs);
    void clearTimer();
    void stopFrames();
    void showTravelControls(bool visible);
    /// Ends what one showing of the screen started; `final` disposes what `deinit` only clears.
    void close(bool final);

    Ref<IStationController> stationController;
    Ref<ISpecialTrainRideModel> specialTrainRideModel;
    Ref<ISoundService> soundService;
    Ref<IContentResourceService> contentResources;
    Ref<IDefinitionsDatabase> definitions;
    Ref<IStationModel> stationModel;
    Ref<IGUIService> guiService;
    Ref<IProfitTooltipService> profitTooltipService;

    Ref<ui::IBaseControl> grpTutorial;
    Ref<ui::IHaveInteraction> btnTutorial;
    Ref<ui::ICanHaveChildren> grpColoursTutorial;
    Ref<ui::IHaveInteraction> btnHome;
    Ref<ui::IHaveInteraction> btnHorn;

    Ref<StationsController> _stationsController;
    Ref<SpecialTrainrideGameController> _gameController;
    Ref<specialride::MessageController> _messageController;
    std::int64_t _lastFrameTime = 0;
    double _lastStateTime = 0;
    bool _isAtStation = false;
    bool _isArriving = false;
    bool _isDeparting = false;
    bool _isPaused = false;
    bool _gameStarted = false;
    bool _stationMiss = false;
    /// The ride's rewards have been asked for.
    bool _finished = false;
    double _speedMultiplier = 1;
    Ref<TrainLoad> _stationProfit;
    Ref<DestinationBuilder> _destinationBuilder;
    Ref<StationVO> _currentStation;
    double _stationDistancePassTime = 0;
    Ref<GradientGUIElement> _tutorialGradient;
    int _timerId = -1;
    bool _framesOn = false;
};

/// Maps the special ride's screen.
void registerSpecialRideViews(ControllerTables& tables);

} // namespace duzeva::game
