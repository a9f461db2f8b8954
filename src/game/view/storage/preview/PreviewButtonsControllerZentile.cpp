/*
 * Decides which action controls an item's preview shows, and forwards their presses as signals. An
 * update treats an item with a price definition as a shop offer and one without as a stored item,
 * then applies the lock and the permanent hiding on top. Prices, the owner's materials and owned
 * extensions come from the validation service, which may be null. PreviewScreenViewZentile calls
 * update after its requirement panels, because the lock depends on their result, and turns the
 * three signals into its own actions.
 */
#include "game/view/storage/preview/PreviewButtonsControllerZentile.h"

#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/definitions/IMaterialsCollection.h"
#include "game/definitions/PriceDefinition.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/shop/IBuyValidationService.h"
#include "game/model/station/ExtensionData.h"
#include "game/model/station/ExtensionModel.h"
#include "game/model/station/ExtensionsModel.h"
#include "game/model/station/IExtensionsModel.h"
#include "game/view/widgets/MaterialsButton.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

void PreviewButtonsControllerZentile::describe(ClassBuilder<PreviewButtonsControllerZentile>& c) {
    using T = PreviewButtonsControllerZentile;
    c.component(&T::scButtonsStorage, "scButtonsStorage")
        .component(&T::btnUse, "btnUse")
        .component(&T::btnSellItem, "btnSellItem")
        .component(&T::scButtonsShop, "scButtonsShop")
        .component(&T::cfcBuyForMaterial, "cfcBuyForMaterial")
        .component(&T::scLimitReached, "scLimitReached")
        .component(&T::scLocked, "scLocked");
}

PreviewButtonsControllerZentile::PreviewButtonsControllerZentile(ui::UIFactory* uiFactory,
                                                                 const ui::ComponentsMap& components,
                                                                 IBuyValidationService* validationService)
    : _validationService(validationService) {
    // Fills the component fields by name, so it has to run before any button below is used.
    ui::ViewFactory::mapComponents(this, components);
    using T = PreviewButtonsControllerZentile;
    btnUse->onTriggered().add(bound(this, &T::onBtnUseTriggered));
    btnSellItem->onTriggered().add(bound(this, &T::onBtnSellItemTriggered));
    // The buy button is a wrapper built around the nested view, so its presses come from the
    // wrapper and not from a mapped component.
    _btnBuy = make<MaterialsButton>(cfcBuyForMaterial, uiFactory, nullptr, nullptr);
    _btnBuy->onTriggered().add(bound(this, &T::onBtnBuyTriggered));
}

void PreviewButtonsControllerZentile::update(const BaseItemDTO* data, bool isInvalid) {
    // Both groups start hidden, and only the branch that fits the item shows its own again. This
    // keeps the previous item's buttons from lingering.
    scButtonsShop->setVisible(false);
    scButtonsStorage->setVisible(false);
    if (data->priceDefinition()) {
        updateShopPrices(data, isInvalid);
        scButtonsShop->setVisible(!data->isLimitReach());
        // The two limits differ: the item's own limit replaces the price with the notice, while
        // the stations' limit alone shows the notice and leaves the price visible.
        scLimitReached->setVisible(data->isLimitReach() || data->isStationsLimitReach());
        const auto extensions = _validationService ? _validationService->extensions() : nullptr;
        if (data->objectTypeId() == ObjectType::EXTENSION && extensions) {
            // The offer's definition id is converted to the newer extension first, since the
            // owner's model is asked about that one. If either the extension or the owner's model
            // is missing, the result of the limit checks above stands.
            const auto offered = ExtensionsModel::oldIdToNew(data->objectDefinitionId());
            const auto owned = extensions->getExtensionModel(data->ownerId());
            if (offered && owned && owned->hasExtension(offered)) {
                // An extension the owner already has counts as a reached limit, whatever the
                // item's own limit flags say.
                scButtonsShop->setVisible(false);
                scLimitReached->setVisible(true);
            }
        }
    } else {
        updateStorage(data);
        scButtonsStorage->setVisible(true);
        // A stored item has no purchase limit to report, so a notice left from a shop item is
        // cleared.
        scLimitReached->setVisible(false);
    }
    // The lock depends only on the requirements and is set for stored items as well as for offers.
    scLocked->setVisible(isInvalid);
    // This must come last, because updateStorage decides the visibility of use and sell anew on
    // each update. The limit notice and the lock are not affected.
    if (_isAllButtonsHidden) {
        btnUse->setVisible(false);
        btnSellItem->setVisible(false);
        _btnBuy->setVisible(false);
    }
}

void PreviewButtonsControllerZentile::updateShopPrices(const BaseItemDTO* data, bool isInvalid) {
    const auto& price = data->priceDefinition();
    // Without a validation service there is neither a missing amount nor a list of owned
    // materials, and the button gets null for both.
    const auto missing = _validationService ? _validationService->checkMaterialsPrice(data->ownerId(), price) : nullptr;
    const bool gems = price->hasPriceFor(MaterialId::GEM);
    const auto owned = _validationService ? _validationService->ownerMaterials(data->ownerId()) : nullptr;
    // A gem price offers more gems when they are lacking, so it never shows a missing amount.
    _btnBuy->update(price.get(), gems ? nullptr : missing.get(), owned.get(), gems, isInvalid);
}

void PreviewButtonsControllerZentile::updateStorage(const BaseItemDTO* data) {
    btnUse->setVisible(data->canUse());
    // An item with a sell price of 0 cannot be sold from here, so its button is hidden.
    btnSellItem->setVisible(data->sellPrice() > 0);
}

void PreviewButtonsControllerZentile::hideAllButtons() {
    _isAllButtonsHidden = true;
}

void PreviewButtonsControllerZentile::onBtnUseTriggered() {
    _useBtnTriggered.dispatch();
}

void PreviewButtonsControllerZentile::onBtnSellItemTriggered() {
    _sellBtnTriggered.dispatch();
}

void PreviewButtonsControllerZentile::onBtnBuyTriggered() {
    _buyBtnTriggered.dispatch();
}

} // namespace duzeva::game
