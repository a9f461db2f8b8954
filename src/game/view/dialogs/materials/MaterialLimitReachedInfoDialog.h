#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

/// Tells the player that a material nears its cap, and how much more fits, or that it has reached the cap.
class MaterialLimitReachedInfoDialog final : public BaseViewController {
public:
    static void describe(ClassBuilder<MaterialLimitReachedInfoDialog>& c);

    static constexpr const char* STATE_DEFAULT = "default";
    /// The cap is reached.
    static constexpr const char* STATE_MAX = "MAX";

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;

private:
    void onBtnConfirm();

    Ref<ui::IHaveText> lblMaterialName;
    Ref<ui::IHaveSkin> imgMaterial;
    Ref<ui::IHaveText> lblMessage;
    Ref<ui::IHaveInteraction> btnConfirm;
};

} // namespace duzeva::game
