#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class IDefinitionsDatabase;

/// Asks the player to agree before gems or an event material are spent: the material's icon, the amount and its
/// name, and yes or no. It spends nothing itself; only "yes" means consent.
class BuyForGemsConfirmDialog final : public BaseViewController {
public:
    static void describe(ClassBuilder<BuyForGemsConfirmDialog>& c);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;
    void destroy() override;

private:
    void onBtnConfirm();
    void onBtnCancel();
    void onBtnClose();

    Ref<IDefinitionsDatabase> definitionsDatabase;

    Ref<ui::IHaveText> lblAmount;
    Ref<ui::IHaveText> lblInfoText;
    Ref<ui::IHaveText> lblInfoTextQuestion;
    Ref<ui::IHaveSkin> imgItem;
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveInteraction> btnCancel;
    Ref<ui::IHaveInteraction> btnConfirm;
};

} // namespace duzeva::game
