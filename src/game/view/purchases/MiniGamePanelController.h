#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class View;
} // namespace duzeva::ui

namespace duzeva::game {

class IMiniGameModel;
class IVideoRewardResponder;
class IVideoRewardService;

/// The gem store's daily bonus: the reward of the mini-game with a button that claims it once it is due, else the
/// time until then, and while the first video of the period is unused, a button that resets the wait with a video
/// and claims the new reward at once. It refreshes itself once a second.
class MiniGamePanelController final : public BaseViewController {
public:
    static void describe(ClassBuilder<MiniGamePanelController>& c);

    /// The panel's controls are those of the screen's view.
    explicit MiniGamePanelController(ui::View* hostView);

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;

    /// The card of the reward, which shows once the server has told it.
    Ref<ui::IBaseControl> grpMinigameReward;
    Ref<ui::IHaveSkin> imgMinigameReward;
    Ref<ui::IHaveText> lblMinigameReward;
    Ref<ui::IHaveInteraction> btnMinigameClaim;
    Ref<ui::IHaveText> lblMinigameTime;
    Ref<ui::IHaveInteraction> btnMinigameVideo;

private:
    void refresh(double elapsedMs = 0);
    void onModelChanged(core::DispatcherEvent* event);
    void onClaim();
    void onVideo();
    void onVideoPlayed(IVideoRewardResponder* responder);
    void onResetArrived(core::DispatcherEvent* event);

    Ref<IMiniGameModel> miniGameModel;
    Ref<IVideoRewardService> videoRewardService;
    Ref<ui::View> _hostView;
};

} // namespace duzeva::game
