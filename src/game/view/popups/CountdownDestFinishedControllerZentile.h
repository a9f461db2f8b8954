#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class IHaveInteraction;
class IHaveSkin;
class ToggleButton;
} // namespace duzeva::ui

namespace duzeva::game {

class ISocialService;

/// Tells the player that a countdown destination has closed, and offers to tell friends about the journey. The
/// toggle keeps the player's last choice from one showing to the next.
class CountdownDestFinishedControllerZentile final : public BaseViewController {
public:
    static void describe(ClassBuilder<CountdownDestFinishedControllerZentile>& c);

    bool cancelable() const override { return true; }

    void init() override;
    void deinit() override;
    void destroy() override;

private:
    void onOkButtonTriggered();

    Ref<ISocialService> socialService;
    Ref<ui::ToggleButton> btnCheck;
    Ref<ui::IHaveInteraction> btnOk;
    Ref<ui::IHaveSkin> imgDestinationImage;
};

} // namespace duzeva::game
