#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class IHaveInteraction;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

/// Asks whether to sell a building, decoration or flag that stands on the station, naming it and its price. The
/// sale is the opener's.
class SellFromStationDialog final : public BaseViewController {
public:
    static void describe(ClassBuilder<SellFromStationDialog>& c);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;

private:
    void onBtnConfirm();
    void onBtnCancel();
    void onBtnClose();

    Ref<ui::IHaveText> lblInfoText;
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveInteraction> btnCancel;
    Ref<ui::IHaveInteraction> btnConfirm;
};

} // namespace duzeva::game
