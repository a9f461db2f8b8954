#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class IHaveInteraction;
} // namespace duzeva::ui

namespace duzeva::game {

/// Explains how the game's notifications work and, where the device lets the game open its notification settings,
/// leads there.
class NotificationsInfoDialog final : public BaseViewController {
public:
    static void describe(ClassBuilder<NotificationsInfoDialog>& c);

    /// The view's state with room for the way to the device's settings.
    static constexpr const char* STATE_SETTINGS = "SETTINGS";

    bool cancelable() const override { return true; }
    /// Whether the device can open its settings is asked once, for the dialog's life.
    void created() override;

private:
    void onBtnGoToNotificationsTriggered();
    void onBtnClose();

    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveInteraction> btnGoToNotifications;
};

} // namespace duzeva::game
