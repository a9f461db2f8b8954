#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class IHaveInteraction;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

/// Asks whether to finish a train whose locomotive could pull more wagons than it has.
class IncompleteTrainDialog final : public BaseViewController {
public:
    static void describe(ClassBuilder<IncompleteTrainDialog>& c);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;

private:
    void onBtnConfirm();
    void onBtnCancel();

    Ref<ui::IHaveText> lblText;
    Ref<ui::IHaveText> lblCaptionText;
    Ref<ui::IHaveInteraction> btnCancel;
    Ref<ui::IHaveInteraction> btnConfirm;
};

} // namespace duzeva::game
