#pragma once

#include "game/view/popups/CountdownDestPopup.h"

namespace duzeva::ui {
class IHaveInteraction;
} // namespace duzeva::ui

namespace duzeva::game {

class CountdownController;

/// Tells the player that a countdown destination is open again, and how long it stays open once a train is sent
/// there. The time is a fixed duration; it does not tick.
class CountdownDestUnlockedControllerZentile final : public CountdownDestPopup {
public:
    static void describe(ClassBuilder<CountdownDestUnlockedControllerZentile>& c);

    void init() override;
    void destroy() override;

private:
    void onCloseButtonTriggered();

    Ref<ui::IHaveInteraction> btnClose;
    Ref<CountdownController> _countdownController;
};

} // namespace duzeva::game
