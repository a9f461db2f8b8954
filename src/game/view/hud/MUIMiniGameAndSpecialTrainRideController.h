#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class ICanHaveChildren;
class IHaveInteraction;
} // namespace duzeva::ui

namespace duzeva::game {

class ActionResponder;
class GameSettingsService;
class IGUIService;
class IMiniGameModel;
class ISpecialTrainRideModel;
class ITrackingService;
class IVideoRewardResponder;
class IVideoRewardService;

/// Two offers of the HUD: resetting the daily mini-game by watching a video, and starting the special train ride
/// that is ready. The mini-game's offer comes first; a successful video runs on to claiming the reward.
class MUIMiniGameAndSpecialTrainRideController final : public BaseViewController {
public:
    static void describe(ClassBuilder<MUIMiniGameAndSpecialTrainRideController>& c);

    static constexpr int UPDATE_INTERVAL_MS = 1000;

    explicit MUIMiniGameAndSpecialTrainRideController(ui::View* hostView);

    void created() override;
    /// Runs the re-evaluation once a second. Unlike the base's, the context listeners are never suspended.
    void init() override;
    void deinit() override;
    void destroy() override;

    void setVisibility(bool value);
    void updateVisibility();

private:
    void updateTimer();
    void onBtnWatchAdMiniGame();
    void onVideoAdOpened(IVideoRewardResponder* responder);
    void onVideoAdPlayed(IVideoRewardResponder* responder);
    void onVideoAvailabilityChanged();
    void onMinigameDataChange(core::DispatcherEvent* event);
    void onBtnCancelMiniGame();
    void onBtnEnterSpecialTrainRide();
    void onBtnCancelSpecialTrainRide();
    void onSpecialTrainRideUpdate(core::DispatcherEvent* event);
    void closeModal();

    Ref<ISpecialTrainRideModel> specialTrainRideModel;
    Ref<IMiniGameModel> miniGameModel;
    Ref<IVideoRewardService> videoRewardService;
    Ref<ITrackingService> trackingService;
    Ref<GameSettingsService> gameSettings;
    Ref<IGUIService> guiService;
    Ref<ui::ICanHaveChildren> grpMinigame;
    Ref<ui::IHaveInteraction> btnWatchAd;
    Ref<ui::IHaveInteraction> btnCancelMinigame;
    Ref<ui::ICanHaveChildren> grpSpecialTrainRide;
    Ref<ui::IHaveInteraction> btnEnterSpecialTrainRide;
    Ref<ui::IHaveInteraction> btnCancelSpecialTrainRide;
    bool _visibility = false;
    bool _lastVisibilityTrackingState = false;
    int _updateIntervalId = 0;
    Ref<ActionResponder> _modal;
    /// The offer's video from its opening until it ends.
    Ref<IVideoRewardResponder> _video;
    Ref<ui::View> _hostView;
};

} // namespace duzeva::game
