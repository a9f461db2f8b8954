#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class Group;
class IHaveInteraction;
} // namespace duzeva::ui

namespace duzeva::game {

class ItemInUseDialogViewData;
class Train2DModelRenderer;

/// Tells the player that a train part is not free in the storage because a train uses it, and draws that part.
/// Both buttons only close it.
class ItemInUseDialog final : public BaseViewController {
public:
    static void describe(ClassBuilder<ItemInUseDialog>& c);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;

private:
    void onBtnConfirm();
    void onBtnClose();
    void centreDrawing();

    Ref<ui::Group> grpTrain;
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveInteraction> btnConfirm;

    Ref<Train2DModelRenderer> _trainRenderer;
    Ref<ItemInUseDialogViewData> _itemInUseViewData;
};

} // namespace duzeva::game
