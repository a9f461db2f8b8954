#pragma once

#include "game/view/gui/BaseViewController.h"
#include "ui/list/BaseListController.h"

namespace duzeva::core {
class ILogger;
} // namespace duzeva::core

namespace duzeva::ui {
class IBaseControl;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class ListControl;
class ToggleButton;
} // namespace duzeva::ui

namespace duzeva::game {

class ISocialService;
class IStorageModel;
class ISoundService;
class IViewControllerDelegate;

/// Congratulates the player on a new level, lists what came with it, and publishes the level-up when the player
/// asks. The rewards were credited before it opens, so collecting only closes it.
class LevelUpPopupController final : public BaseViewController {
public:
    static void describe(ClassBuilder<LevelUpPopupController>& c);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;

private:
    void onCollectTriggered();
    void onCloseTriggered();
    void close();
    void releaseHeader();

    static Ref<core::ILogger> logger();

    Ref<ISoundService> soundService;
    Ref<ISocialService> socialService;
    Ref<IStorageModel> storageModel;

    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveSkin> imgHeader;
    Ref<ui::IHaveText> lblCongratulations;
    Ref<ui::IHaveText> lblLevelNumber;
    Ref<ui::ListControl> listLevelUpItems;
    /// Where the view puts the row of rewards, which a short row leaves to stand centred.
    double _rowLeft = 0;
    Ref<ui::ToggleButton> btnPublish;
    Ref<ui::IHaveInteraction> btnCollect;
    /// Says that the storage now holds more than it has room for, once a reward has gone in past its capacity.
    Ref<ui::IBaseControl> lblStorageFull;
};

/// One reward of the level-up list: its name, picture and amount.
class RewardRendererViewController final : public ui::BaseListController {
public:
    static void describe(ClassBuilder<RewardRendererViewController>& c);

    void setContext(const Value& context) override;
    void setView(ui::IView* view) override;
    void setData(const Value& data) override;
    void destroy() override;
    /// Lets go of the row's picture; the popup calls it as it closes.
    void deinit();

private:
    Weak<IViewControllerDelegate> _levelUpPopupContext;
    Ref<ui::IHaveText> lblCaption;
    Ref<ui::IHaveSkin> imgItem;
    Ref<ui::IHaveText> lblAmount;
};

} // namespace duzeva::game
