#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class IHaveInteraction;
} // namespace duzeva::ui

namespace duzeva::game {

/// Asks whether a received gift is really to be thrown away. Only "ok" removes it; the opener does that.
class RemoveGiftDialog final : public BaseViewController {
public:
    static void describe(ClassBuilder<RemoveGiftDialog>& c);

    bool cancelable() const override { return true; }
    void created() override;

private:
    void onBtnConfirm();
    void onBtnClose();

    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveInteraction> btnConfirm;
};

} // namespace duzeva::game
