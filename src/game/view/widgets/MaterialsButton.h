#pragma once

#include "core/signals/Signal.h"

#include <array>

namespace duzeva::ui {
class IBaseControl;
class ICanHaveChildren;
class IHaveInteraction;
class NestedView;
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

class AttributeRendererFactory;
class IMaterialsCollection;

/// Turns a nested price view into a buy button for up to three materials. Each material shows its icon and amount;
/// one that the player lacks is marked red, and then buying is off. A tooltip, when there is one, lists how much of
/// each the player owns.
class MaterialsButton final : public virtual Object {
public:
    static void describe(ClassBuilder<MaterialsButton>& c);

    /// The view's state by the number of materials in the price.
    static constexpr std::array<const char*, 4> STATES = {"default", "ONE", "TWO", "THREE"};
    static constexpr const char* IMG_MATERIAL_ID_PREFIX = "imgMaterial";
    static constexpr const char* LBL_VALUE_EN_ID_PREFIX = "lblNumber";
    static constexpr int MISSING_COLOR = 0xFF6252;
    static constexpr int DEFAULT_COLOR = 0xFFFFFF;

    /// `grpShopTooltip` and `grpMaterials` may be null, and then there is no tooltip.
    MaterialsButton(ui::NestedView* complex, ui::UIFactory* uiFactory, ui::ICanHaveChildren* grpShopTooltip,
                    ui::ICanHaveChildren* grpMaterials);

    /// Shows the price. `missing` may be null. A price of more than three materials shows its first three.
    void update(const IMaterialsCollection* price, const IMaterialsCollection* missing,
                const IMaterialsCollection* ownerMaterials, bool showGemsButton = false, bool hideButtons = false,
                int defaultColor = DEFAULT_COLOR);

    /// Whether buying is allowed at all, whatever the player owns.
    void setEnabled(bool enabled);
    void setVisible(bool visible);
    /// Either buy button was pressed.
    core::Signal0& onTriggered() { return _onTriggered; }

private:
    void onBuyButtonTriggered();
    void onMouseOver();
    void onMouseOut();

    Ref<ui::IHaveInteraction> btnBuy;
    Ref<ui::IHaveInteraction> btnBuyForGems;
    Ref<ui::IHaveInteraction> btnHover;
    Ref<ui::ICanHaveChildren> grpShopTooltip;
    Ref<ui::ICanHaveChildren> grpMaterials;
    Ref<AttributeRendererFactory> attributeRendererFactory;
    Ref<ui::UIFactory> uiFactory;
    bool enabled = true;
    core::Signal0 _onTriggered;
    Ref<ui::NestedView> complex;
    /// The icon and the amount of each slot, in turn; null where the view has none.
    std::array<Ref<ui::IBaseControl>, 6> controls;
};

} // namespace duzeva::game
