#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class IBaseControl;
class IHaveInteraction;
class IHaveText;
class NestedView;
} // namespace duzeva::ui

namespace duzeva::game {

class BuyAdditionalDialogDTO;
class MaterialsButton;
class PriceDefinition;

/// Offers the next storage extension when the storage is full, for gems and for other materials, each with its
/// price and, where the player's level is too low, a lock. It answers "yes" with the chosen price's id in the data.
class BuyAdditionalDialog final : public BaseViewController {
public:
    static void describe(ClassBuilder<BuyAdditionalDialog>& c);

    /// The view's state without a gems price.
    static constexpr const char* STATE_ONE = "ONE";
    /// The colour of the amounts that the player has, on a phone and on a desktop.
    static constexpr int MOBILE_PRICE_COLOR = 0xFEFEFE;
    static constexpr int DESKTOP_PRICE_COLOR = 0x010101;

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;
    void destroy() override;

private:
    /// Shows one option's lock and level; returns whether it is locked.
    bool showLock(const PriceDefinition& price, ui::IBaseControl* lock, ui::IHaveText* level);
    void onBuyForGems();
    void onBuyForMaterials();
    void onBtnClose();

    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::NestedView> cfcBuyForGems;
    Ref<ui::NestedView> cfcBuyForMaterial;
    Ref<ui::IBaseControl> scLockedGems;
    Ref<ui::IHaveText> lblLevelGems;
    Ref<ui::IBaseControl> scLockedMaterial;
    Ref<ui::IHaveText> lblLevelMaterial;

    Ref<MaterialsButton> _buyForGems;
    Ref<MaterialsButton> _buyForMaterials;
    Ref<BuyAdditionalDialogDTO> _dto;
};

} // namespace duzeva::game
