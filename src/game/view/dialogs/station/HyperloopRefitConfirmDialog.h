#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class IHaveInteraction;
} // namespace duzeva::ui

namespace duzeva::game {

/// Asks before an extension that refits the station's rails is bought: into hyperloop rails, or back into standard
/// ones. What it says comes with its view's two states.
class HyperloopRefitConfirmDialog final : public BaseViewController {
public:
    static void describe(ClassBuilder<HyperloopRefitConfirmDialog>& c);

    /// The view's state for a refit back into standard rails.
    static constexpr const char* STATE_STANDARD = "STANDARD";

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;

private:
    void onBtnConfirm();
    void onBtnCancel();
    void onBtnClose();

    Ref<ui::IHaveInteraction> btnConfirm;
    Ref<ui::IHaveInteraction> btnCancel;
    Ref<ui::IHaveInteraction> btnClose;
};

} // namespace duzeva::game
