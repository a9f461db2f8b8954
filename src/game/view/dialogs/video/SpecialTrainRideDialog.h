#pragma once

#include "game/model/specialride/SpecialTrainRideViewData.h"
#include "game/view/gui/BaseViewController.h"
#include "ui/list/BaseListController.h"

namespace duzeva::ui {
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class ListControl;
class ListProvider;
} // namespace duzeva::ui

namespace duzeva::game {

class IVideoRewardResponder;
class IVideoRewardService;
class IViewControllerDelegate;
class MaterialsAndXpLoad;

/// One row of a ride's reward: a material, or experience ("xp") or whistles ("whistle"), and its amount.
class SpecialTrainRideDialogItem final : public Object {
public:
    SpecialTrainRideDialogItem(std::string materialId, double amount)
        : materialId(std::move(materialId)), amount(amount) {}

    const std::string materialId;
    const double amount;
};

/// The special ride's dialog. While the ride runs it asks whether to leave it ("LEAVING", and "UNFINISHED" for a
/// ride taken up again); when the ride is over it shows the reward, and where the ride's video placement allows,
/// the larger one that a watched video brings. It grants nothing: its openers act on its answer.
class SpecialTrainRideDialog final : public BaseViewController {
public:
    using States = SpecialTrainRideDialogStates;
    static constexpr const char* ACTION_LEAVE = States::ACTION_LEAVE;
    static constexpr const char* ACTION_FINISH = States::ACTION_FINISH;
    static constexpr const char* ACTION_FINISH_WITH_VIDEO_REWARD = States::ACTION_FINISH_WITH_VIDEO_REWARD;
    static constexpr const char* ACTION_CLOSE = States::ACTION_CLOSE;
    static constexpr const char* STATE_DEFAULT = States::STATE_DEFAULT;
    static constexpr const char* STATE_NO_BONUS = States::STATE_NO_BONUS;
    static constexpr const char* STATE_LEAVING = States::STATE_LEAVING;
    static constexpr const char* STATE_UNFINISHED = States::STATE_UNFINISHED;
    static constexpr const char* STATE_DEFAULT_WITH_WATCH_AD_ENABLED = States::STATE_DEFAULT_WITH_WATCH_AD_ENABLED;
    static constexpr const char* STATE_DEFAULT_WITH_WATCH_AD_DISABLED = States::STATE_DEFAULT_WITH_WATCH_AD_DISABLED;

    static void describe(ClassBuilder<SpecialTrainRideDialog>& c);

    /// Experience first, then whistles, then the materials in the load's order.
    static Ref<ui::ListProvider> createListProvider(const MaterialsAndXpLoad* load);

    /// The back key closes it only where its close button answers "close".
    bool cancelable() const override;

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;

    /// The answers of the confirm button, and of the cancel and close buttons, in the current view state.
    std::string getConfirmAction() const;
    std::string getCloseAction() const;

private:
    void onBtnConfirmTriggered();
    void onBtnCancelTriggered();
    void onBtnCloseTriggered();
    void onBtnWatchAdTrigged();
    void onVideoAdPlayed(IVideoRewardResponder* responder);
    void followVideoAvailability();
    void showCloseButton();

    Ref<IVideoRewardService> videoRewardService;

    Ref<ui::ListControl> listMaterials;
    Ref<ui::ListControl> listMoreMaterials;
    Ref<ui::IHaveInteraction> btnConfirm;
    Ref<ui::IHaveInteraction> btnCancel;
    Ref<ui::IBaseControl> btnClose;
    Ref<ui::IHaveInteraction> btnWatchAd;

    /// The data of the opening on show. A dialog over this one closing runs `init` again for the same opening, which
    /// keeps what the opening has reached, an earned video reward above all.
    Ref<IViewData> _opening;
    bool _videoAdPlayed = false;
    /// A video of this opening has ended, whatever its outcome: the offer no longer follows whether one is ready.
    bool _videoEnded = false;
};

/// One row of either reward list of the ride's dialog.
class SpecialTrainRideDialogRenderer final : public ui::BaseListController {
public:
    static void describe(ClassBuilder<SpecialTrainRideDialogRenderer>& c);

    void setContext(const Value& context) override;
    void setView(ui::IView* view) override;
    void setData(const Value& data) override;
    void destroy() override;

private:
    Weak<IViewControllerDelegate> _listContext;
    Ref<ui::IHaveSkin> imgMaterial;
    Ref<ui::IHaveText> lblNumber;
};

} // namespace duzeva::game
