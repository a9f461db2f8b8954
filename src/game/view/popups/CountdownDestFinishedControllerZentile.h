#pragma once

#include "game/view/popups/CountdownDestPopup.h"

namespace duzeva::ui {
class IHaveInteraction;
class ToggleButton;
} // namespace duzeva::ui

namespace duzeva::game {

class ISocialService;

/// Tells the player that a countdown destination has closed, and offers to tell friends about the journey. The
/// toggle keeps the player's last choice from one showing to the next.
class CountdownDestFinishedControllerZentile final : public CountdownDestPopup {
public:
    static void describe(ClassBuilder<CountdownDestFinishedControllerZentile>& c);

    void init() override;

private:
    void onOkButtonTriggered();

    Ref<ISocialService> socialService;
    Ref<ui::ToggleButton> btnCheck;
    Ref<ui::IHaveInteraction> btnOk;
};

} // namespace duzeva::game
