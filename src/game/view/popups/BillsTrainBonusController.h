#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class IHaveInteraction;
class ToggleButton;
} // namespace duzeva::ui

namespace duzeva::game {

class ISocialService;

/// Mr Zize's thanks for unloading all of his trains, which the player may tell friends of.
class BillsTrainBonusController final : public BaseViewController {
public:
    static void describe(ClassBuilder<BillsTrainBonusController>& c);

    bool cancelable() const override { return true; }

    void created() override;

private:
    void onCollectTriggered();
    void onCloseTriggered();

    Ref<ISocialService> socialService;
    Ref<ui::ToggleButton> btnPublish;
    Ref<ui::IHaveInteraction> btnCollect;
    Ref<ui::IHaveInteraction> btnClose;
};

} // namespace duzeva::game
