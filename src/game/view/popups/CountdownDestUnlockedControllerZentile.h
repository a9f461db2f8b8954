#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class IHaveInteraction;
class IHaveSkin;
} // namespace duzeva::ui

namespace duzeva::game {

class CountdownController;

/// Tells the player that a countdown destination is open again, and how long it stays open once a train is sent
/// there. The time is a fixed duration; it does not tick.
class CountdownDestUnlockedControllerZentile final : public BaseViewController {
public:
    static void describe(ClassBuilder<CountdownDestUnlockedControllerZentile>& c);

    bool cancelable() const override { return true; }

    void init() override;
    void deinit() override;
    void destroy() override;

private:
    void onCloseButtonTriggered();

    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveSkin> imgDestinationImage;
    Ref<CountdownController> _countdownController;
};

} // namespace duzeva::game
