#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class IHaveInteraction;
} // namespace duzeva::ui

namespace duzeva::game {

/// Tells the player that the contract of the contractor they visit or look at has ended. Its opener treats every answer
/// alike: it closes the screens.
class ContractorExpiredDialog final : public BaseViewController {
public:
    static void describe(ClassBuilder<ContractorExpiredDialog>& c);

    bool cancelable() const override { return true; }
    void created() override;

private:
    void onBtnConfirmTriggered();
    void onBtnCloseTriggered();

    Ref<ui::IHaveInteraction> btnConfirm;
    Ref<ui::IHaveInteraction> btnClose;
};

} // namespace duzeva::game
