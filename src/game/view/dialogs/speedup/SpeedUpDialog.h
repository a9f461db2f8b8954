#pragma once

#include "game/model/video/IVideoRewardService.h"
#include "game/view/gui/BaseViewController.h"

#include <string>

namespace duzeva::ui {
class Button;
class Group;
class IHaveInteraction;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class ActionResponder;
class GameSettingsService;
class IGUIService;
class ITimeService;
class IVideoRewardResponder;
class IVideoRewardService;
class SpeedUpDTO;
class Train2DModelRenderer;
class TrainModel;
class VideoRewardAvailability;

/// Counts down to a train's arrival and offers to skip the wait for gems, or, for an international train, for a
/// watched video. It speeds nothing up itself: it answers its opener with the way chosen, and keeps the cost in the
/// shared data up to date every second, so that the opener charges the cost of the moment of the answer.
class SpeedUpDialog final : public BaseViewController {
public:
    static void describe(ClassBuilder<SpeedUpDialog>& c);

    static constexpr const char* STATE_DEFAULT = VideoOfferState::NONE;
    static constexpr const char* STATE_DEFAULT_WITH_WATCH_AD_ENABLED = VideoOfferState::WATCH_AD;
    static constexpr const char* STATE_DEFAULT_WITH_WATCH_AD_DISABLED = VideoOfferState::WATCH_AD_DISABLED;

    /// The view's state: a video option only for an international train, where videos are supported at all.
    static std::string calculateDialogState(const TrainModel& train, const VideoRewardAvailability& availability);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;

private:
    void update(double elapsed);
    /// At once, rather than at the next second, so that the video's button is never enabled while none can play.
    void onVideoAvailabilityChanged();
    void updateVideoCaption(const VideoRewardAvailability& availability);
    void onBtnConfirm();
    void onGemsConfirmDialogResponse(ActionResponder* responder, std::string action);
    void onBtnClose();
    void onBtnSpeedupForVideoReward();
    void onVideoRewardPlayed(IVideoRewardResponder* responder);
    void onOpeningAnswered(ActionResponder* responder, std::string action);

    Ref<IGUIService> guiService;
    Ref<ITimeService> timeService;
    Ref<IVideoRewardService> videoRewardService;
    Ref<GameSettingsService> gameSettingsService;

    Ref<ui::Group> grpTrain;
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveInteraction> btnConfirm;
    Ref<ui::IHaveText> lblConfirm;
    Ref<ui::Button> btnSpeedUp;

    Ref<SpeedUpDTO> _speedUpDTO;
    Ref<Train2DModelRenderer> _trainRenderer;
    VideoRewardPlayCount _playCount;
    // A video answers only the opening that started it, and only while that opening is still open.
    Ref<ActionResponder> _opening;
    Ref<IVideoRewardResponder> _pendingVideo;
};

} // namespace duzeva::game
