/*
 * Shows one shop item on a tile and shows it anew when the tile gets another item or the list
 * signals a change. setView() maps the controls and records the measures that the view declares,
 * setContext() builds the parts that need the list's factory and checks, and setData() does the
 * binding. A bind first picks the view's state, then lets the requirements decide whether the tile
 * is locked; the rows, the special-offer mark and the buttons follow from that. Presses go back to
 * the list together with the item. The timer, the stamp and the loaded skins are released on the
 * list's deinit signal and in destroy().
 */
#include "game/view/shop/ShopItemRendererViewControllerZentile.h"

#include "game/core/Config.h"
#include "game/core/MaterialId.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/Definition.h"
#include "game/core/localization/ILocalization.h"
#include "game/core/util/TimeFormatUtil.h"
#include "game/definitions/PriceDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/shop/IBuyValidationService.h"
#include "game/view/gui/UITextureSkinFactory.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/shop/IShopItemRendererViewDelegateZentile.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/CountdownController.h"
#include "game/view/widgets/MaterialsButton.h"
#include "game/view/widgets/MultiSlotDropDownFilter.h"
#include "game/view/widgets/StampFade.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "game/view/widgets/attributes/RequirementsAttributesController.h"
#include "game/view/widgets/attributes/ShopAttributesController.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/control/button/Button.h"
#include "ui/layout/UILayout.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>

namespace duzeva::game {

namespace {

constexpr const char* COUNTDOWN_TEXT = "SW21";
// Where the profit caption stands without a countdown. With one it moves to the countdown's height
// plus CAPTION_GAP, so a countdown 30 high puts it at 38.
constexpr double CAPTION_Y = 20;
constexpr double CAPTION_GAP = 8;
/// Between the owned count and the top of a countdown that shows.
constexpr double AMOUNT_GAP = 4;

// Without a localization the key comes back as it is and `values` are dropped.
std::string text(const std::string& key, const std::vector<Value>& values = {}) {
    const auto localization = StaticContext::getLocalization();
    return localization ? localization->getString(key, values) : key;
}

} // namespace

void ShopItemRendererViewControllerZentile::describe(ClassBuilder<ShopItemRendererViewControllerZentile>& c) {
    using T = ShopItemRendererViewControllerZentile;
    c.base<ui::BaseListController>()
        .component(&T::imgStamp, "imgStamp")
        .component(&T::lblCaption, "lblCaption")
        .component(&T::lblCaptionProfit, "lblCaptionProfit")
        .component(&T::imgItem, "imgItem")
        .component(&T::btnThumb, "btnThumb")
        .component(&T::imgSet, "imgSet")
        .component(&T::imgSpecialIcon, "imgSpecialIcon")
        .component(&T::lgAttributes, "lgAttributes")
        .component(&T::lgRequirements, "lgRequirements")
        .component(&T::imgItemAmount, "imgItemAmount")
        .component(&T::lblItemAmount, "lblItemAmount")
        .component(&T::cfcBuyForMaterial, "cfcBuyForMaterial")
        .component(&T::imgHeader, "imgHeader")
        .component(&T::imgBackground, "imgBackground")
        .component(&T::imgSpecialOffer, "imgSpecialOffer")
        .component(&T::lblCountdown, "lblCountdown")
        .component(&T::scCountdown, "scCountdown")
        .component(&T::btnRequireInfo, "btnRequireInfo")
        .component(&T::scComingSoon, "scComingSoon")
        .component(&T::scLimitReached, "scLimitReached")
        .component(&T::grpShopTooltip, "grpShopTooltip")
        .component(&T::grpMaterials, "grpMaterials")
        .component(&T::scAttributesBackground, "scAttributesBackground");
}

std::string ShopItemRendererViewControllerZentile::calculateCurrentState(const BaseItemDTO& item) {
    // Tested first, so a pack wins over a time limit: a pack with time left is still in the pack's
    // state.
    if (item.isBulk()) {
        return BULK_STATE;
    }
    if (item.remainingTime() > 0) {
        return LIMITED_STATE;
    }
    return DEFAULT_STATE;
}

// Has to run before setContext(), which hands the controls mapped here to the parts it builds.
void ShopItemRendererViewControllerZentile::setView(ui::IView* view) {
    BaseListController::setView(view);
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    btnThumb->onTriggered().add(bound(this, &ShopItemRendererViewControllerZentile::onThumbTrigger));
    // A pack's amount and savings live in a view of their own inside the card.
    const auto bulk = as<ui::NestedView>(view->componentsMap().get("cfcBulk"));
    // When the card holds no nested view, the amount and savings are looked up among the card's
    // own components.
    _bulkAttributesController = make<BulkAttributesController>(bulk ? bulk->componentsMap() : view->componentsMap());
    _stampFade = make<StampFade>(imgStamp.get());
    // The measures as the view declares them, taken before a bind resizes or moves anything. Later
    // binds calculate from these and not from the last result, so changes don't add up from item
    // to item.
    _attributesWidth = lgAttributes->width();
    _requirementsWidth = lgRequirements->width();
    _requirementsHeight = lgRequirements->height();
    _amountY = imgItemAmount->y();
    const auto picture = as<ui::IBaseControl>(imgItem);
    // A picture that is no base control gets 0 here, which stays unused: the code that resizes the
    // picture repeats the same cast and skips it.
    _pictureHeight = picture ? picture->height() : 0;
}

void ShopItemRendererViewControllerZentile::setContext(const Value& context) {
    BaseListController::setContext(context);
    _listContext = cast<IShopItemRendererViewDelegateZentile>(context.asObject());
    // Both signals belong to the list, so they reach the tile whatever item it shows;
    // onUpdateSignal() picks out its own item by the key.
    _listContext->onDeinitedSignal().add(bound(this, &ShopItemRendererViewControllerZentile::onDeinitSignal));
    _listContext->onUpdatedSignal().add(bound(this, &ShopItemRendererViewControllerZentile::onUpdateSignal));
    ui::UIFactory* factory = _listContext->uiFactory();
    _itemAttributesController = make<ShopAttributesController>(
        factory, make<AttributeRendererFactory>(make<ZentileUIFactory>(factory, lgAttributes)));
    // Train sets are hidden on mobile only; dispatch and slots are hidden on both.
    _itemAttributesController->hideTrainSets(ui::ViewFactory::isMobile()).hideTrainDispatch(true).hideTrainSlots(true);
    _itemRequirementsController = make<RequirementsAttributesController>(
        _listContext->validationService(),
        make<AttributeRendererFactory>(make<ZentileUIFactory>(factory, lgRequirements)), true);
    _setAndMultiSlotBadgeController = make<SetAndMultiSlotBadgeController>(factory, imgSet, nullptr, true);
    _btnMaterialsBuy = make<MaterialsButton>(cfcBuyForMaterial, factory, grpShopTooltip, grpMaterials);
    _btnMaterialsBuy->onTriggered().add(bound(this, &ShopItemRendererViewControllerZentile::onBuyButton));
    // An item that came before the context was only kept: show it now.
    if (_dataItemDTO) {
        // Held in a local because setData() writes the same field while it works.
        const auto item = _dataItemDTO;
        setData(Value(static_cast<const Object*>(item.get())));
    }
}

// The answer belongs to the last update() of the requirements, so it has to be asked after that
// call, as setData() does. Before the context has come there is no controller, and the tile
// doesn't count as locked.
bool ShopItemRendererViewControllerZentile::isInvalid() const {
    return _itemRequirementsController && _itemRequirementsController->isInvalid();
}

// Work that hangs on the item's identity is done only when the uid changes; the rest is done on
// each bind. A refresh of the same item thus renews its amounts, limits and buttons without
// loading its picture again or restarting its countdown.
void ShopItemRendererViewControllerZentile::setData(const Value& data) {
    // A tile that gets another item must not go on playing the stamp of the former one.
    cancelPurchaseAnim();
    const auto item = as<BaseItemDTO>(data.asObject());
    // Data that is no item ends the countdown and changes nothing else on the tile.
    if (!item) {
        disposeCDTimer();
        return;
    }
    _dataItemDTO = item;
    // The parts that fill the card come with the context, so an item given before it waits for it.
    if (!_listContext) {
        return;
    }
    // The new state may place the rows elsewhere, and a state that stays must find them where the view put them.
    restoreAttributesPlace();
    view()->setCurrentState(calculateCurrentState(*item));
    if (_itemRequirementsController) {
        // The update comes before isInvalid() is read below, since it sets the result. The rows
        // are fitted to the width recorded in setView().
        _itemRequirementsController->update(item);
        ZentileUIFactory::fitRows(lgRequirements, _requirementsWidth);
    }
    const bool invalid = isInvalid();

    if (item->uid() != _lastDTOUid) {
        _lastDTOUid = item->uid();
        const auto& definition = item->definition();
        std::string caption = text(definition->nameLocaKey());
        if (Config::SHOW_IDS) {
            caption += " (" + definition->id() + ")";
        }
        lblCaption->setText(caption);
        lblCaptionProfit->setText(item->trainTypeText().value_or(""));
        const auto content = contentResources();
        if (content) {
            content->loadSkinThumb(imgItem, definition);
        }
        _setAndMultiSlotBadgeController->updateBaseItem(item);
        imgSpecialIcon->setVisible(false);
        // A watermark takes precedence over the set badge. This has to follow updateBaseItem(),
        // which works on the same badge image and could otherwise show it again.
        if (!item->watermarkIcon().empty() && content) {
            content->loadSkinWatermark(imgSpecialIcon, item->watermarkIcon());
            imgSpecialIcon->setVisible(true);
            imgSet->setVisible(false);
        } else {
            // Drops the watermark of the former item, which the tile may still hold.
            imgSpecialIcon->setSkin(nullptr);
        }
        // setCountDownTime() replaces the timer without disposing of it, so the former item's
        // timer is ended here first.
        disposeCDTimer();
        if (item->remainingTime() > 0) {
            setCountDownTime(item->remainingTime());
        } else {
            hideCountDownTime();
        }
    }

    // The rows have to be filled and fitted before placeRows(), which measures how many whole ones
    // there is room for.
    if (_itemAttributesController) {
        _itemAttributesController->update(item);
        ZentileUIFactory::fitRows(lgAttributes, _attributesWidth);
    }
    placeRows(invalid);
    updateRequiredImages(invalid);
    // An item of which none is owned shows no count at all instead of a 0.
    const bool showCount = !item->hideStorageCount() && item->amountTotal() != 0;
    imgItemAmount->setVisible(showCount);
    lblItemAmount->setVisible(showCount);
    lblItemAmount->setText(std::to_string(item->amountTotal()));

    // Either limit is enough to show the notice and to disable the buy button. The button stays
    // visible then, unless the tile is also locked.
    const bool limitReached = item->isLimitReach() || item->isStationsLimitReach();
    scLimitReached->setVisible(limitReached);
    _bulkAttributesController->update(item);
    showButton(!invalid);
    _btnMaterialsBuy->setEnabled(!limitReached);
    lgRequirements->setVisible(invalid);
    // One particular price id marks an item that is announced but not yet on sale.
    scComingSoon->setVisible(item->priceId() == PriceDefinition::FAKE_THEME_PRICE_ID);
    if (item->purchaseAnimate()) {
        // Cleared on the item itself before the stamp plays, so that a later bind of the same item
        // doesn't play it again.
        item->setPurchaseAnimate(false);
        showPurchaseAnimation();
    }
    // Reported last, when the controls already show the item.
    _listContext->onItemDisplayed(item);
}

void ShopItemRendererViewControllerZentile::restoreAttributesPlace() {
    // No stored place means that the list still stands where the view put it. The place is reset
    // after use, so a second call changes nothing.
    if (!_attributesPlace) {
        return;
    }
    lgAttributes->setY(_attributesPlace->y);
    lgAttributes->setHeight(_attributesPlace->height);
    _attributesPlace.reset();
}

// The requirement rows share the attribute rows' room: on a locked tile they come first and the attribute rows
// follow in what is left. Either list shows whole rows only.
void ShopItemRendererViewControllerZentile::placeRows(bool invalid) {
    // Starts from the recorded height and not the current one; otherwise a list cut down for one
    // item would stay short for the next.
    lgRequirements->setHeight(ZentileUIFactory::wholeRowsHeight(lgRequirements, _requirementsHeight));
    // These are the view's own values only because setData() called restoreAttributesPlace()
    // before. Without that, a place already moved would be taken for the declared one and the list
    // would shrink with each bind.
    const RowsPlace declared{lgAttributes->y(), lgAttributes->height()};
    double top = declared.y;
    if (invalid) {
        const auto layout = lgAttributes->layout();
        const double gap = layout ? layout->gap() : 0;
        // Say both lists start at y 100, the requirements are 40 high and the gap is 5: the
        // attributes then start at 145. The maximum keeps them from rising above their declared
        // place when the requirements end higher up.
        top = std::max(top, lgRequirements->y() + lgRequirements->height() + gap);
    }
    // The bottom edge stays put. An attribute list declared at 100 with a height of 90 ends at
    // 190, so a top of 145 leaves 45. Requirements that reach past the edge leave 0, never a
    // negative height.
    const double room = std::max(0.0, declared.y + declared.height - top);
    const double height = ZentileUIFactory::wholeRowsHeight(lgAttributes, room);
    // An unmoved list stores no place, so the next bind has nothing to restore.
    if (top == declared.y && height == declared.height) {
        return;
    }
    _attributesPlace = declared;
    lgAttributes->setY(top);
    lgAttributes->setHeight(height);
}

// A locked tile loses its special-offer mark, while the header, the background and the colour
// depend on the definition alone.
void ShopItemRendererViewControllerZentile::updateRequiredImages(bool invalid) {
    imgSpecialOffer->setVisible(!invalid && _dataItemDTO->isSpecialOffer());
    ui::UIFactory* factory = _listContext->uiFactory();
    const Definition* definition = _dataItemDTO->definition().get();
    imgHeader->setSkin(UITextureSkinFactory::getItemHeaderTextureSkin(factory, definition));
    imgBackground->setSkin(UITextureSkinFactory::getItemBackgroundTextureSkin(factory, definition));
    scAttributesBackground->setColor(UITextureSkinFactory::getItemBackgroundColor(definition));
}

void ShopItemRendererViewControllerZentile::showButton(bool canBuy) {
    // The two buttons exclude each other: a locked tile offers the information about its
    // requirements in place of the purchase.
    btnRequireInfo->setVisible(!canBuy);
    _btnMaterialsBuy->setVisible(canBuy);
    const auto& price = _dataItemDTO->priceDefinition();
    IBuyValidationService* validation = _listContext->validationService();
    // Without a price or the checks there is nothing to calculate, and only the visibility set
    // above changes.
    if (!price || !validation) {
        return;
    }
    const auto owned = validation->ownerMaterials(_dataItemDTO->ownerId());
    // A gem price never shows the gems that are lacking: the purchase itself offers more.
    if (price->hasPriceFor(MaterialId::GEM)) {
        _btnMaterialsBuy->update(price.get(), nullptr, owned.get(), true, !canBuy);
        return;
    }
    // For any other price the button is also told which materials the owner lacks.
    const auto missing = validation->checkMaterialsPrice(_dataItemDTO->ownerId(), price.get());
    _btnMaterialsBuy->update(price.get(), missing.get(), owned.get(), false, !canBuy);
}

void ShopItemRendererViewControllerZentile::setCountDownTime(double remainingMs) {
    if (remainingMs <= 0) {
        hideCountDownTime();
        return;
    }
    // The timer counts whole seconds, so the fraction is cut off: 90500 ms starts it at 90.
    _timer = make<TimeCountdown>(static_cast<int>(remainingMs / 1000));
    _timer->addOnTick(bound(this, &ShopItemRendererViewControllerZentile::onCDTimer));
    // Writes the first text now; otherwise the label would keep its old one until the first tick.
    onCDTimer();
    showCountDownTime();
}

void ShopItemRendererViewControllerZentile::onCDTimer() {
    if (_timer) {
        lblCountdown->setText(text(COUNTDOWN_TEXT, {Value(TimeFormatUtil::formattedEndsInTime(_timer->seconds()))}));
    }
}

void ShopItemRendererViewControllerZentile::showCountDownTime() {
    scCountdown->setVisible(true);
    lblCaptionProfit->setY(scCountdown->height() + CAPTION_GAP);
    // The countdown lies across the foot of the picture and takes the owned count's place under it: the picture
    // shrinks to end above the countdown, and the count moves up above it. Both follow the countdown rather than the
    // view's state, since a pack may end or not.
    const auto band = as<ui::IBaseControl>(scCountdown->parent());
    // The countdown's y is relative to its parent, so the parent's y is added. With the parent at
    // 200 and the countdown at 10 the top is 210. A count 30 high then goes to 210 - 30 - 4 = 176,
    // and a picture at y 20 may be 190 high at most: one of 220 is cut to 190, one of 150 keeps
    // its height.
    const double countdownTop = (band ? band->y() : 0) + scCountdown->y();
    imgItemAmount->setY(countdownTop - imgItemAmount->height() - AMOUNT_GAP);
    if (const auto picture = as<ui::IBaseControl>(imgItem)) {
        picture->setHeight(std::min(_pictureHeight, countdownTop - picture->y()));
    }
}

// Undoes showCountDownTime() for a tile that passes on to an item without a time limit. It sets
// recorded values and not differences, so it may also run when no countdown was shown.
void ShopItemRendererViewControllerZentile::hideCountDownTime() {
    scCountdown->setVisible(false);
    lblCaptionProfit->setY(CAPTION_Y);
    imgItemAmount->setY(_amountY);
    if (const auto picture = as<ui::IBaseControl>(imgItem)) {
        picture->setHeight(_pictureHeight);
    }
}

void ShopItemRendererViewControllerZentile::disposeCDTimer() {
    if (_timer) {
        _timer->dispose();
        // Cleared after disposal, so a second call does nothing and onCDTimer() finds no timer to
        // read.
        _timer = nullptr;
    }
}

bool ShopItemRendererViewControllerZentile::isStampShown() const {
    return _stampFade && _stampFade->isShown();
}

void ShopItemRendererViewControllerZentile::showPurchaseAnimation() {
    _stampFade->play();
}

void ShopItemRendererViewControllerZentile::cancelPurchaseAnim() {
    // There is no stamp before setView(), so a call that comes earlier is ignored.
    if (_stampFade) {
        _stampFade->cancel();
    }
}

void ShopItemRendererViewControllerZentile::onBuyButton() {
    if (_dataItemDTO && _listContext) {
        _listContext->onItemBuyTriggered(_dataItemDTO);
    }
}

void ShopItemRendererViewControllerZentile::onThumbTrigger() {
    if (_dataItemDTO && _listContext) {
        _listContext->onItemThumbTriggered(_dataItemDTO);
    }
}

void ShopItemRendererViewControllerZentile::onUpdateSignal(const std::string& itemKey) {
    if (_dataItemDTO && _dataItemDTO->objectTypeId() + _dataItemDTO->objectDefinitionId() == itemKey) {
        // Binds the item that the tile already holds. Its uid is unchanged, so a tile that has
        // shown it renews only the parts that are done on each bind.
        setData(Value(static_cast<const Object*>(_dataItemDTO.get())));
    }
}

// Also called by destroy(), so a tile that goes away without the list's signal still stops its
// timer and gives its skins back.
void ShopItemRendererViewControllerZentile::onDeinitSignal() {
    cancelPurchaseAnim();
    disposeCDTimer();
    if (_itemAttributesController) {
        _itemAttributesController->clear();
    }
    if (const auto content = contentResources()) {
        content->releaseSkin(imgItem);
        content->releaseSkin(imgSpecialIcon);
    }
}

void ShopItemRendererViewControllerZentile::destroy() {
    // Comes before the base class's own teardown, because the clean-up still uses the tile's
    // controls.
    onDeinitSignal();
    BaseListController::destroy();
}

} // namespace duzeva::game
