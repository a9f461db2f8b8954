#pragma once

#include "game/model/video/VideoRewardAvailability.h"
#include "game/model/video/VideoRewardViewData.h"
#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class Button;
class Group;
class IHaveInteraction;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class IVideoRewardResponder;
class IVideoRewardService;
class Train2DModelRenderer;

/// Shows Mr Zize's full train with the gems of its load, and offers a rewarded video that adds more. It answers "ok"
/// to collect the plain load, "ACTION_FINISH_WITH_VIDEO_REWARD" once a video paid, and "close" to leave the train.
class BillsTrainVideoRewardDialog final : public BaseViewController {
public:
    static constexpr const char* ACTION_FINISH_WITH_VIDEO_REWARD =
        BillsTrainVideoRewardActions::ACTION_FINISH_WITH_VIDEO_REWARD;
    static constexpr const char* STATE_DEFAULT = VideoOfferState::NONE;
    static constexpr const char* STATE_WATCH_AD = VideoOfferState::WATCH_AD;
    static constexpr const char* STATE_WATCH_AD_DISABLED = VideoOfferState::WATCH_AD_DISABLED;

    static void describe(ClassBuilder<BillsTrainVideoRewardDialog>& c);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;

private:
    void update(double elapsed);
    void updateDialogState();
    void onBtnConfirmTriggered();
    void onBtnCloseTriggered();
    void onBtnWatchAdTriggered();
    void onVideoRewardPlayed(IVideoRewardResponder* responder);

    Ref<IVideoRewardService> videoRewardService;

    Ref<ui::Group> grpTrain;
    Ref<ui::IHaveInteraction> btnConfirm;
    Ref<ui::IHaveText> lblConfirm;
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::Button> btnWatchAd;

    Ref<BillsTrainVideoRewardDialogData> _dto;
    Ref<Train2DModelRenderer> _trainRenderer;
};

} // namespace duzeva::game
