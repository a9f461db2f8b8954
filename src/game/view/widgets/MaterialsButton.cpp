/*
 * Drives a nested price view: the constructor wires the buttons and looks up the icon and amount
 * controls, and update then redraws the view for one price. The number of materials picks the
 * view's state, and each material fills its own slot and, when there is a tooltip, one tooltip
 * row. Both buy buttons end in the same signal. The hover handlers are connected only when the
 * tooltip group exists, which is why they use it unchecked.
 */
#include "game/view/widgets/MaterialsButton.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/StaticContext.h"
#include "game/definitions/IMaterialsCollection.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/services/content/MaterialIcons.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/AttributeRendererId.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/view/UIFactory.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>

namespace duzeva::game {

namespace {

// STATES has an entry for each count from 0 to SLOTS, and `controls` has two entries for each
// slot, so the three must change together.
constexpr int SLOTS = 3;

/// The material's small icon: the package's own, or one that the shared content loads.
void showIcon(ui::IHaveSkin* image, ui::UIFactory* factory, const std::string& materialId) {
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->loadMaterialIcon(image, factory, materialId, true);
    } else {
        image->setSkin(factory->getTexture(MaterialIcons::getTextureId(materialId, true)));
    }
}

/// Shows the amount in a tooltip row as wide as its icon and amount, so that the three materials of a price fit side
/// by side. A pooled row comes back narrowed to its last amount, so the label has its whole room while it measures.
void showOwnedAmount(IAttributeRenderer& row, const std::string& amountText) {
    // With the label at x 20 and a text 30 wide, the label becomes 34 wide and the row 54.
    constexpr double ROOM = 128;
    constexpr double PADDING = 4;
    const auto amount = row.getGUIComponent("lblValue");
    const auto text = as<ui::IHaveText>(amount.get());
    const auto view = row.view();
    if (amount) {
        amount->setWidth(ROOM);
    }
    row.setRawValue(amountText);
    // `text` is a cast of `amount`, so past this check the label is known to exist too.
    if (!text || !view) {
        return;
    }
    amount->setWidth(text->textWidth() + PADDING);
    view->setWidth(amount->x() + amount->width());
}

} // namespace

void MaterialsButton::describe(ClassBuilder<MaterialsButton>& c) {
    c.component(&MaterialsButton::btnBuy, "btnBuy")
        .component(&MaterialsButton::btnBuyForGems, "btnBuyForGems")
        .component(&MaterialsButton::btnHover, "btnHover")
        .extension(OptionalControls{{"btnHover"}});
}

MaterialsButton::MaterialsButton(ui::NestedView* complex, ui::UIFactory* uiFactory,
                                 ui::ICanHaveChildren* grpShopTooltip, ui::ICanHaveChildren* grpMaterials)
    : grpShopTooltip(grpShopTooltip), grpMaterials(grpMaterials), uiFactory(uiFactory), complex(complex) {
    // Fills the button fields named in describe, so it comes before their first use. Only btnHover
    // is declared optional; the view must have the other two.
    ui::ViewFactory::mapComponents(this, complex->componentsMap());
    btnBuy->onTriggered().add(bound(this, &MaterialsButton::onBuyButtonTriggered));
    btnBuyForGems->onTriggered().add(bound(this, &MaterialsButton::onBuyButtonTriggered));
    for (int i = 0; i < SLOTS; ++i) {
        // Slot i keeps its icon at 2i and its amount at 2i + 1: for slot 2 these are imgMaterial2
        // at 4 and lblNumber2 at 5.
        controls[2 * i] = complex->component<ui::IBaseControl>(IMG_MATERIAL_ID_PREFIX + std::to_string(i));
        controls[2 * i + 1] = complex->component<ui::IBaseControl>(LBL_VALUE_EN_ID_PREFIX + std::to_string(i));
    }
    // Without a tooltip the renderer factory stays null, which update takes as the sign to build
    // no rows.
    if (!grpShopTooltip) {
        return;
    }
    for (ui::IHaveInteraction* button : {btnBuy.get(), btnBuyForGems.get(), btnHover.get()}) {
        if (button) {
            button->onMouseOver().add(bound(this, &MaterialsButton::onMouseOver));
            button->onMouseOut().add(bound(this, &MaterialsButton::onMouseOut));
        }
    }
    attributeRendererFactory = make<AttributeRendererFactory>(make<ZentileUIFactory>(uiFactory, grpMaterials));
}

void MaterialsButton::update(const IMaterialsCollection* price, const IMaterialsCollection* missing,
                             const IMaterialsCollection* ownerMaterials, bool showGemsButton, bool hideButtons,
                             int defaultColor) {
    // The rows of the previous price go first, since each update creates its own.
    if (attributeRendererFactory) {
        attributeRendererFactory->clear();
    }
    const std::vector<std::string> materialIds = price ? price->getMaterialIds() : std::vector<std::string>();
    // A null price counts as an empty one and gives the state "default". Five materials are cut to
    // 3 and give "THREE", so STATES is not indexed past its end.
    const int count = std::min(static_cast<int>(materialIds.size()), SLOTS);
    complex->setCurrentState(STATES[count]);

    // At most one of the two buy buttons is in sight, and hideButtons overrules showGemsButton.
    btnBuyForGems->setVisible(!hideButtons && showGemsButton);
    btnBuy->setVisible(!hideButtons && !showGemsButton);

    bool isMissing = false;
    for (int i = 0; i < count; ++i) {
        const std::string& materialId = materialIds[i];
        if (const auto icon = as<ui::IHaveSkin>(controls[2 * i].get())) {
            showIcon(icon, uiFactory, materialId);
        }
        // Any amount other than 0 in `missing` marks the material; without `missing` nothing
        // counts as lacking.
        const bool lacks = missing && missing->getMaterialAmount(materialId) != 0;
        isMissing = isMissing || lacks;
        if (const auto amount = as<ui::IHaveText>(controls[2 * i + 1].get())) {
            amount->setText(core::NumberFormatUtil::toInteger(price->getMaterialAmount(materialId)));
            amount->setTextColor(lacks ? MISSING_COLOR : defaultColor);
        }
        if (attributeRendererFactory) {
            const auto row = attributeRendererFactory->create(AttributeRendererId::SHOP_TOOLTIP);
            const double owned = ownerMaterials ? ownerMaterials->getMaterialAmount(materialId) : 0;
            showOwnedAmount(*row, core::NumberFormatUtil::toInteger(owned));
            if (const auto icon = row->iconSkin()) {
                showIcon(icon, uiFactory, materialId);
            }
        }
    }

    // One lacking material is enough to disable btnBuy, even if the others are there in full. The
    // gems button is left in the state that setEnabled gave it.
    btnBuy->setEnabled(!isMissing && enabled);
    // btnHover has the same hover handlers as the buy buttons, so the tooltip can still be reached
    // through it while btnBuy is disabled.
    if (btnHover) {
        btnHover->setVisible(!hideButtons && !btnBuy->enabled());
    }
}

void MaterialsButton::setEnabled(bool value) {
    // Remembered because update works out btnBuy's state anew and has to combine it with what is
    // lacking.
    enabled = value;
    btnBuy->setEnabled(value);
    btnBuyForGems->setEnabled(value);
}

void MaterialsButton::setVisible(bool visible) {
    complex->setVisible(visible);
}

void MaterialsButton::onBuyButtonTriggered() {
    _onTriggered.dispatch();
}

void MaterialsButton::onMouseOver() {
    grpShopTooltip->setVisible(true);
}

void MaterialsButton::onMouseOut() {
    grpShopTooltip->setVisible(false);
}

} // namespace duzeva::game
