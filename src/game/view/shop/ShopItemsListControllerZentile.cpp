/*
 * Feeds the shop's list control with items, records and restores a scroll position for each
 * category, and relays what happens on a tile as action records. created() must run before any
 * data is set, because it maps the controls and hands this object to the tiles as their context.
 * The tiles' buy, thumb and displayed callbacks all end in dispatchAction, which the owner hears
 * through onAction(). The optional _categoriesUId links the data setters to the scroll handler: a
 * position is stored only while it holds a category.
 */
#include "game/view/shop/ShopItemsListControllerZentile.h"

#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/shop/IBuyValidationService.h"
#include "game/view/shop/ShopItemRendererViewControllerZentile.h"
#include "game/view/widgets/ListArrows.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>

namespace duzeva::game {

namespace {

constexpr const char* DEFAULT_EMPTY_TEXT = "STM34";

// Falls back to the key itself when there is no localization, so the label still gets some text.
std::string localized(const std::string& key) {
    const auto localization = StaticContext::getLocalization();
    return localization ? localization->getString(key) : key;
}

} // namespace

void ShopItemsListControllerZentile::describe(ClassBuilder<ShopItemsListControllerZentile>& c) {
    c.base<BaseViewController>()
        .inject(&ShopItemsListControllerZentile::_validationService)
        .component(&ShopItemsListControllerZentile::listItems, "listItems")
        .component(&ShopItemsListControllerZentile::scEmptyText, "scEmptyText")
        .component(&ShopItemsListControllerZentile::lblEmptyText, "lblEmptyText")
        .component(&ShopItemsListControllerZentile::btnNext, "btnNext")
        .component(&ShopItemsListControllerZentile::btnPrev, "btnPrev")
        .component(&ShopItemsListControllerZentile::btnEnd, "btnEnd")
        .component(&ShopItemsListControllerZentile::btnBegin, "btnBegin");
}

ShopItemsListControllerZentile::ShopItemsListControllerZentile(ui::View* hostView) : _hostView(hostView) {}

void ShopItemsListControllerZentile::created() {
    BaseViewController::created();
    // Fills the control fields from the host view, so it has to come before the first use of
    // listItems and before the check of the arrow buttons.
    ui::ViewFactory::mapComponents(this, _hostView->componentsMap());
    // The tiles take their context when they are made, so the list is empty until then.
    listItems->setDataProvider(ui::ListProvider::createFrom(std::vector<Ref<BaseItemDTO>>{}));
    listItems->setControlClass(&classOf<ShopItemRendererViewControllerZentile>());
    listItems->setRendererContext(Value(static_cast<const Object*>(this)));
    listItems->onScrollPositionChanged().add(bound(this, &ShopItemsListControllerZentile::onListScrollComplete));
    // The arrows need all four buttons. On mobile, or when the view lacks one of them, _arrows
    // stays null, which destroy() allows for.
    if (!ui::ViewFactory::isMobile() && btnNext && btnPrev && btnEnd && btnBegin) {
        _arrows = make<ListControlArrows>(listItems, btnNext, btnPrev, btnEnd, btnBegin);
    }
}

void ShopItemsListControllerZentile::destroy() {
    if (_arrows) {
        _arrows->dispose();
        _arrows = nullptr;
    }
    BaseViewController::destroy();
}

void ShopItemsListControllerZentile::setListData(const Ref<ui::ListProvider>& dataProvider,
                                                 const std::string& categoryUId, int toDisplayIndex,
                                                 bool ignorePreviewListPosition,
                                                 const std::optional<std::string>& emptyMessage) {
    // No category is current while the provider changes: a shorter list clamps the position, and that clamped
    // position must not be stored for the category that the player is leaving.
    _categoriesUId.reset();
    listItems->setDataProvider(dataProvider);
    _categoriesUId = categoryUId;
    const auto stored = _listPositions.find(categoryUId);
    if (!ignorePreviewListPosition && stored != _listPositions.end()) {
        // The category may have fewer items than at the last visit, so the stored position is
        // clamped. Stored at 12 with a maximum of now 8, the list opens at 8. The category is
        // already set here, so a position change signalled from this call is stored for the new
        // category.
        listItems->setScrollPosition(std::min(stored->second, listItems->maxScrollPosition()));
    } else if (dataProvider->length() > 0) {
        // Reached on a first visit or when the caller ignores the stored position. An empty
        // provider has no item to scroll to and is skipped.
        listItems->scrollToItem(toDisplayIndex);
    }
    showEmptyText(dataProvider->length() == 0, emptyMessage);
}

void ShopItemsListControllerZentile::setListDataSearch(const Ref<ui::ListProvider>& dataProvider,
                                                       const std::optional<std::string>& emptyMessage) {
    // Cleared before the list moves; otherwise the jump to 0 would be stored as the position of
    // the category shown before the search.
    _categoriesUId.reset();
    listItems->setScrollPosition(0);
    listItems->setDataProvider(dataProvider);
    showEmptyText(dataProvider->length() == 0, emptyMessage);
}

void ShopItemsListControllerZentile::showEmptyText(bool show, const std::optional<std::string>& emptyMessage) {
    // Only a missing message selects the default text. An empty string counts as a message and is
    // shown as it is.
    const std::string text = emptyMessage ? *emptyMessage : localized(DEFAULT_EMPTY_TEXT);
    if (scEmptyText) {
        scEmptyText->setVisible(show);
    }
    if (lblEmptyText) {
        lblEmptyText->setText(text);
    }
}

void ShopItemsListControllerZentile::show() {
    listItems->setVisible(true);
}

void ShopItemsListControllerZentile::hide() {
    listItems->setVisible(false);
}

// Walks the provider for the first item with this price and does nothing if there is none. The
// flag is set on the item before updateData, so that the tile finds it when its data is refreshed.
void ShopItemsListControllerZentile::showPurchaseAnimation(const std::string& priceId) {
    const auto& provider = listItems->dataProvider();
    for (int i = 0; provider && i < provider->length(); ++i) {
        const auto item = as<BaseItemDTO>(provider->getItemAt(i).asObject());
        if (item && item->priceId() == priceId) {
            item->setPurchaseAnimate(true);
            listItems->updateData(true, i);
            return;
        }
    }
}

const Ref<ui::ListProvider>& ShopItemsListControllerZentile::currentListDataProvider() const {
    return listItems->dataProvider();
}

// An empty result means that no position was ever stored for the category, which differs from a
// stored position of 0.
std::optional<int> ShopItemsListControllerZentile::listPosition(const std::string& categoryUId) const {
    const auto found = _listPositions.find(categoryUId);
    return found == _listPositions.end() ? std::nullopt : std::optional(found->second);
}

void ShopItemsListControllerZentile::onItemBuyTriggered(BaseItemDTO* itemDto) {
    dispatchAction(ShopItemsListControllerActionZentile::BUY_TRIGGERED, itemDto);
}

void ShopItemsListControllerZentile::onItemThumbTriggered(BaseItemDTO* itemDto) {
    dispatchAction(ShopItemsListControllerActionZentile::INFO_ITEM_TRIGGERED, itemDto);
}

void ShopItemsListControllerZentile::onItemDisplayed(BaseItemDTO* itemDto) {
    dispatchAction(ShopItemsListControllerActionZentile::DISPLAYED, itemDto);
}

IBuyValidationService* ShopItemsListControllerZentile::validationService() const {
    return _validationService.get();
}

void ShopItemsListControllerZentile::onListScrollComplete() {
    if (_categoriesUId) {
        _listPositions[*_categoriesUId] = listItems->scrollPosition();
    }
}

void ShopItemsListControllerZentile::dispatchAction(const char* action, BaseItemDTO* itemDto) {
    // The signal passes a raw pointer, and this local reference keeps the record alive during the
    // dispatch. A listener that needs it later must hold a reference of its own.
    const auto record = make<ShopItemsListControllerActionZentile>(action, itemDto);
    _onAction.dispatch(record);
}

} // namespace duzeva::game
