/*
 * Fills one card of the storage list and passes its preview, sell and use presses to the screen's
 * delegate. The view must be set before the context, and the context before any data, since each
 * step uses what the one before it stored. New data refreshes the texts, counts and buttons each
 * time, but pictures, attributes and badges are redone only when the item's uid changes. Releasing
 * the card forgets that uid, so the next item is drawn in full.
 */
#include "game/view/storage/renderer/StorageItemRendererViewController.h"

#include "game/core/Config.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/Definition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/view/gui/UITextureSkinFactory.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/storage/IStorageScreenControllerDelegate.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/ItemCountDisplay.h"
#include "game/view/widgets/MultiSlotDropDownFilter.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "game/view/widgets/attributes/StorageAttributesController.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

// The strings are the view's component names. `setView` fills the fields through them, so renaming
// a component in the layout means changing it here too.
void StorageItemRendererViewController::describe(ClassBuilder<StorageItemRendererViewController>& c) {
    using T = StorageItemRendererViewController;
    c.base<ui::BaseListController>()
        .component(&T::imgHeader, "imgHeader")
        .component(&T::imgBackground, "imgBackground")
        .component(&T::lblCaption, "lblCaption")
        .component(&T::lblCaptionProfit, "lblCaptionProfit")
        .component(&T::btnThumb, "btnThumb")
        .component(&T::imgItem, "imgItem")
        .component(&T::imgSet, "imgSet")
        .component(&T::imgSpecialIcon, "imgSpecialIcon")
        .component(&T::btnSellItem, "btnSellItem")
        .component(&T::btnUse, "btnUse")
        .component(&T::lblReward, "lblReward")
        .component(&T::scAttributes, "scAttributes")
        .component(&T::scAttributesBackground, "scAttributesBackground");
}

void StorageItemRendererViewController::setView(ui::IView* view) {
    BaseListController::setView(view);
    // Has to come before the lines below, which use the mapped buttons and attribute container.
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    using T = StorageItemRendererViewController;
    btnThumb->onTriggered().add(bound(this, &T::onPreviewTriggered));
    btnSellItem->onTriggered().add(bound(this, &T::onBtnSellItemTriggered));
    btnUse->onTriggered().add(bound(this, &T::onBtnUseItemTriggered));
    _storageCount = make<ItemCountDisplay>(view->componentsMap());
    // Measured before any rows are added, so that later fits use the panel's designed width and
    // not one its rows have changed.
    _attributesWidth = scAttributes->width();
}

void StorageItemRendererViewController::setContext(const Value& context) {
    BaseListController::setContext(context);
    const auto delegate = cast<IStorageScreenControllerDelegate>(context.asObject());
    // Held without ownership: each use locks it and does nothing once the delegate has gone.
    _listContext = delegate;
    delegate->onDeinitedSignal().add(bound(this, &StorageItemRendererViewController::deinit));
    ui::UIFactory* factory = delegate->uiFactory();
    // Builds its rows for `scAttributes`, which is why the view must already be mapped.
    const auto rows = make<AttributeRendererFactory>(make<ZentileUIFactory>(factory, scAttributes));
    _attributesController = make<StorageAttributesController>(factory, rows, !ui::ViewFactory::isMobile());
    _setAndMultiSlotBadgeController = make<SetAndMultiSlotBadgeController>(factory, imgSet, nullptr, true);
}

// Data that is no storage item, or a delegate that has gone, leaves the card showing what it had.
void StorageItemRendererViewController::setData(const Value& data) {
    BaseListController::setData(data);
    const auto item = data.isObject() ? as<BaseItemDTO>(data.asObject()) : nullptr;
    const auto delegate = _listContext.lock();
    if (!item || !delegate) {
        return;
    }
    _dataDTO = item;
    // The uid tells a refresh from a new item. If item 42 arrives again with a changed count, the
    // part up to the `isNew` check runs and the pictures stay.
    const bool isNew = item->uid() != _dtoId;
    _dtoId = item->uid();
    const auto& definition = item->definition();

    std::string caption = item->localizedName();
    if (Config::SHOW_IDS && definition) {
        caption += " (" + definition->id() + ")";
    }
    lblCaption->setText(caption);
    lblCaptionProfit->setText(item->trainTypeText().value_or(""));
    // Amounts and permissions can change while the uid stays the same, so they are updated before
    // the early return.
    _storageCount->update(item->amountInStorage(), item->amountForGems(), item->excludeFromStorageCapacity);
    btnUse->setEnabled(item->canUse());
    btnSellItem->setVisible(item->isSellable());
    // The reward label and the sell button are never visible together.
    lblReward->setVisible(!item->isSellable());
    if (!isNew) {
        return;
    }

    const auto content = contentResources();
    if (!item->watermarkIcon().empty()) {
        imgSpecialIcon->setVisible(true);
        if (content) {
            content->loadSkinWatermark(imgSpecialIcon, item->watermarkIcon());
        }
    } else {
        // The card may have shown a marked item before, so the icon must be hidden explicitly.
        imgSpecialIcon->setVisible(false);
    }
    if (content && definition) {
        content->loadSkinThumb(imgItem, definition);
    }
    _attributesController->update(item);
    // Follows the attribute update because it fits the rows which that update has just made.
    ZentileUIFactory::fitRows(scAttributes, _attributesWidth);
    _setAndMultiSlotBadgeController->updateBaseItem(item);
    // Reached once for each newly shown item, and again if the same item returns after a release;
    // plain refreshes do not report it.
    delegate->onStorageItemDisplayed(item);
    ui::UIFactory* factory = delegate->uiFactory();
    imgHeader->setSkin(UITextureSkinFactory::getItemHeaderTextureSkin(factory, definition.get()));
    imgBackground->setSkin(UITextureSkinFactory::getItemBackgroundTextureSkin(factory, definition.get()));
    scAttributesBackground->setColor(UITextureSkinFactory::getItemBackgroundColor(definition.get()));
}

void StorageItemRendererViewController::deinit() {
    release();
}

// Runs both when the list shuts down and when the card is destroyed, so it copes with missing
// content resources or attributes. The item itself is kept, and the buttons still refer to it.
void StorageItemRendererViewController::release() {
    if (const auto content = contentResources()) {
        content->releaseSkin(imgSpecialIcon);
        content->releaseSkin(imgItem);
    }
    if (_attributesController) {
        _attributesController->clear();
    }
    // A card that let go of its pictures loads them again for whatever it shows next.
    _dtoId = -1;
}

void StorageItemRendererViewController::destroy() {
    release();
    using T = StorageItemRendererViewController;
    // This one button stands for all three, which are mapped and connected together in `setView`;
    // a card that never got a view has nothing to disconnect.
    if (btnThumb) {
        btnThumb->onTriggered().remove(bound(this, &T::onPreviewTriggered));
        btnSellItem->onTriggered().remove(bound(this, &T::onBtnSellItemTriggered));
        btnUse->onTriggered().remove(bound(this, &T::onBtnUseItemTriggered));
    }
    BaseListController::destroy();
}

// As with the other two buttons, a press before any item has been set does nothing. The card
// changes nothing itself and leaves the outcome to the delegate.
void StorageItemRendererViewController::onPreviewTriggered() {
    if (const auto delegate = _listContext.lock(); delegate && _dataDTO) {
        delegate->onStorageItemPreview(_dataDTO);
    }
}

void StorageItemRendererViewController::onBtnSellItemTriggered() {
    if (const auto delegate = _listContext.lock(); delegate && _dataDTO) {
        delegate->onStorageItemSell(_dataDTO);
    }
}

void StorageItemRendererViewController::onBtnUseItemTriggered() {
    if (const auto delegate = _listContext.lock(); delegate && _dataDTO) {
        delegate->onStorageItemUse(_dataDTO);
    }
}

} // namespace duzeva::game
