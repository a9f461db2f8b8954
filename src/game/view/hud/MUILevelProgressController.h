#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class Button;
class IBaseControl;
class IHaveProgress;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class IGUIService;
class IPlayerModel;

/// Shows the player's level, the bar of experience towards the next one and the experience still missing. The level
/// button opens and closes the panel of that experience. It works on its host's view; each control is optional.
class MUILevelProgressController final : public BaseViewController {
public:
    static void describe(ClassBuilder<MUILevelProgressController>& c);

    explicit MUILevelProgressController(ui::View* hostView);

    void created() override;
    void init() override;
    /// Closes the experience panel, so that it stays behind with the station.
    void deinit() override;
    /// A dialog or popup over the HUD also closes the panel.
    void isblocked(bool blocked) override;

    void updateExperience();

private:
    void onPlayerExperienceChanged(core::DispatcherEvent* event);
    void onBtnLevelTriggered();
    void onBtnLevelMouseOver();
    void onBtnLevelMouseOut();
    void showExperience();
    void hideExperience();
    void closeAtNextPress();
    void onPressWhileOpen(double x, double y, bool down);

    Ref<IPlayerModel> playerModel;
    Ref<ui::IHaveText> lblLevel;
    Ref<ui::Button> btnLevel;
    Ref<ui::IHaveProgress> pbarLevelProgress;
    Ref<ui::IBaseControl> scExperience;
    Ref<ui::IHaveText> lblExperience;
    /// Gathered within the current level, and needed for it in all.
    double _experience = 0;
    double _xpRange = 0;
    Ref<ui::View> _hostView;
};

/// The level display of the phone's HUD: its level button opens the level info dialog, and the rest is a plain
/// level display on the same view.
class MUILevelProgressMobileController final : public BaseViewController {
public:
    static void describe(ClassBuilder<MUILevelProgressMobileController>& c);

    explicit MUILevelProgressMobileController(ui::View* hostView);

    void created() override;

private:
    void onOpenLevelInfo();

    Ref<ui::Button> btnLevel;
    Ref<IGUIService> guiService;
    Ref<ui::View> _hostView;
    Ref<MUILevelProgressController> _controller;
};

} // namespace duzeva::game
