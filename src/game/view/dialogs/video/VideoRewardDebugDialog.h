#pragma once

#include "game/model/video/VideoRewardViewData.h"
#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class IHaveInteraction;
} // namespace duzeva::ui

namespace duzeva::game {

class IVideoRewardResponder;

/// Stands in for a rewarded video while debugging: its buttons say how the video ends, and one reports a click on the
/// advertisement. Its opener settles the video by the answer.
class VideoRewardDebugDialog final : public BaseViewController {
public:
    static constexpr const char* ACTION_SUCCESS = VideoRewardDebugActions::ACTION_SUCCESS;
    static constexpr const char* ACTION_FAILED = VideoRewardDebugActions::ACTION_FAILED;
    static constexpr const char* ACTION_ERROR = VideoRewardDebugActions::ACTION_ERROR;

    static void describe(ClassBuilder<VideoRewardDebugDialog>& c);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;
    void destroy() override;

private:
    void onBtnSuccessTriggered() { answer(ACTION_SUCCESS); }
    void onBtnFailedTriggered() { answer(ACTION_FAILED); }
    void onBtnErrorTrigged() { answer(ACTION_ERROR); }
    void onBtnClickedTrigged();
    void onBtnCloseTriggered() { answer(ACTION_FAILED); }

    Ref<ui::IHaveInteraction> btnSuccess;
    Ref<ui::IHaveInteraction> btnFailed;
    Ref<ui::IHaveInteraction> btnError;
    Ref<ui::IHaveInteraction> btnClicked;
    Ref<ui::IHaveInteraction> btnClose;

    Ref<IVideoRewardResponder> _videoResponder;
};

} // namespace duzeva::game
