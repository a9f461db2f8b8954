#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class IBaseControl;
class IHaveInteraction;
class IHaveText;
class Image;
} // namespace duzeva::ui

namespace duzeva::game {

class ConnectDialogViewData;

/// Puts the account in use and another one side by side, with their names, levels and gems, for the player to pick
/// one and confirm. The choice stays in the data; the answers are "yes", "no" and "close".
class ConnectDialog final : public BaseViewController {
public:
    static constexpr const char* STATE_CONFIRM = "CONFIRM";

    static void describe(ClassBuilder<ConnectDialog>& c);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;

    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveInteraction> btnCancel;
    Ref<ui::IHaveInteraction> btnConfirm;
    Ref<ui::IHaveText> lblName1;
    Ref<ui::IHaveText> lblLevel1;
    Ref<ui::IHaveText> lblGemsAmount1;
    Ref<ui::IBaseControl> scSelected1;
    Ref<ui::IHaveInteraction> btnSelect1;
    Ref<ui::IHaveInteraction> btnInvisible1;
    Ref<ui::Image> imgPicture2;
    Ref<ui::IHaveText> lblName2;
    Ref<ui::IHaveText> lblLevel2;
    Ref<ui::IHaveText> lblGemsAmount2;
    Ref<ui::IBaseControl> scSelected2;
    Ref<ui::IHaveInteraction> btnSelect2;
    Ref<ui::IHaveInteraction> btnInvisible2;

private:
    void select(int choice);
    void onConfirmButton();
    void onCancelButton();
    void onCloseButton();
    void releaseAvatar();

    Ref<ConnectDialogViewData> _dialogData;
};

} // namespace duzeva::game
