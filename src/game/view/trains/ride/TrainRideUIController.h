#pragma once

#include "game/view/gui/BaseViewController.h"

#include <optional>
#include <string>

namespace duzeva::core {
class DispatcherEvent;
}

namespace duzeva::ui {
class Button;
class IBaseControl;
class IHaveInteraction;
class IHaveProgress;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class IGameSettingsDefinitions;
class IPlayerModel;
class ISoundService;
class ITimeService;
class ITrainRideModel;

/// What lies over the station while the player rides along with a train: the player's counters and level, the
/// experience that rides have given towards the next whistle, the whistles, a speed-up that counts down to the
/// arrival, the horn, the gem store and the way home. The back key leaves it alone; the home button ends the ride.
class TrainRideUIController final : public BaseViewController {
public:
    /// More whistles than this show as "999+".
    static constexpr int MAX_SHOWN_WHISTLES = 999;

    static void describe(ClassBuilder<TrainRideUIController>& c);

    bool cancelable() const override { return true; }
    ControllerKind kind() const override { return ControllerKind::TrainRide; }
    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;
    /// The display covers the whole stage.
    void updateSize(double stageWidth, double stageHeight, double maxWidth, bool stretchHeight) override;

    /// The time left to the train's arrival, rounded up to whole seconds.
    static std::string timeLeft(double arrivalMs, double nowMs);
    static std::string whistlesText(double whistles);

    // The controls, by the names that the view gives them.
    Ref<ui::IHaveInteraction> btnHome;
    Ref<ui::IHaveInteraction> btnHorn;
    Ref<ui::Button> btnSpeedUp;
    /// Says what the speed-up button counts down to, and shows with it.
    Ref<ui::IBaseControl> lblArrival;
    Ref<ui::IHaveInteraction> btnGems;
    Ref<ui::IBaseControl> grpWhistle;
    Ref<ui::IHaveText> lblWhistleCount;
    Ref<ui::IHaveText> lblXpNeeded;
    Ref<ui::IHaveProgress> pbarXpNeeded;

private:
    void onStateChange(std::optional<std::string> notchState, std::optional<std::string> homeIndicatorState);
    void onPlayerExperienceChanged(core::DispatcherEvent* event);
    void onPlayerWhistlesChanged(core::DispatcherEvent* event);
    void onHomeButtonTriggered();
    void onHornTriggered();
    void onBtnSpeedUpTriggered();
    void onBtnGemsTriggered();
    void onFrame();
    void showSpeedUp(bool shown);
    void stopFrames();

    Ref<ITrainRideModel> trainRideModel;
    Ref<IPlayerModel> playerModel;
    Ref<ISoundService> soundService;
    Ref<ITimeService> timeService;
    Ref<IGameSettingsDefinitions> gameSettings;
};

} // namespace duzeva::game
