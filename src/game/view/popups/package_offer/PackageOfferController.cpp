/*
 * Shows an offer built around one locomotive, with an optional extension, gems and a panel of
 * wagons. fill() takes the offer's first package, sets the view's states and lets
 * updateComponents() write the texts, the prices, the locomotive and last the second product.
 * updatePrices() also runs alone when store prices arrive. Prices and buying both work on
 * _packageReference, which fill() sets. The train renderer and the tooltip factory are built once
 * in created(), emptied in deinit() and filled again by the next showing; destroy() disposes the
 * renderer.
 */
#include "game/view/popups/package_offer/PackageOfferController.h"

#include "core/log/Logger.h"
#include "core/util/NumberFormatUtil.h"
#include "game/core/LoggerKeys.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/core/util/TimeFormatUtil.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/ExtensionDefinition.h"
#include "game/definitions/ExtensionDefinition2.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/OrderPackageData.h"
#include "game/definitions/TrainSetDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/content/PictureDataIds.h"
#include "game/model/player/PackagesOffer.h"
#include "game/model/purchases/IPurchaseService.h"
#include "game/model/shop/ShopEvents.h"
#include "game/view/gui/UITextureSkinFactory.h"
#include "game/view/popups/OfferPictures.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/popups/flash_offer/PackageFlashOfferController.h"
#include "game/view/popups/package_offer/PackageOfferPriceReferenceController.h"
#include "game/view/train/Train2DModelRenderer.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/MultiSlotDropDownFilter.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/view/View.h"

#include <cmath>

namespace duzeva::game {

void PackageOfferController::describe(ClassBuilder<PackageOfferController>& c) {
    c.base<OfferPopupController>()
        .inject(&PackageOfferController::definitionsDatabase)
        .view(&PackageOfferController::_view, "beginnersPackage")
        .component(&PackageOfferController::lblTitle, "lblTitle")
        .component(&PackageOfferController::lblSubTitle, "lblSubTitle")
        .component(&PackageOfferController::lblGemsAmount, "lblGemsAmount")
        .component(&PackageOfferController::imgHeader, "imgHeader")
        .component(&PackageOfferController::btnCollect, "btnCollect")
        .component(&PackageOfferController::imgContractor, "imgContractor")
        .component(&PackageOfferController::btnClose, "btnClose")
        .component(&PackageOfferController::lblCountdown, "lblCountdown")
        .component(&PackageOfferController::lblDiscount, "lblDiscount")
        .component(&PackageOfferController::grpLocomotive, "grpLocomotive")
        .component(&PackageOfferController::lblLocomotiveName, "lblLocomotiveName")
        .component(&PackageOfferController::lblLocomotivePower, "lblLocomotivePower")
        .component(&PackageOfferController::lblEra, "lblEra")
        .component(&PackageOfferController::btnInfo, "btnInfo")
        .component(&PackageOfferController::imgMultiSlotBadge, "imgMultiSlotBadge")
        .component(&PackageOfferController::imgSet, "imgSet")
        .component(&PackageOfferController::lblLocomotiveNameTooltip, "lblLocomotiveNameTooltip")
        .component(&PackageOfferController::grpAttributes, "grpAttributes")
        .component(&PackageOfferController::grpTooltipInfo, "grpTooltipInfo")
        .component(&PackageOfferController::imgSecondaryBackground, "imgSecondaryBackground")
        .component(&PackageOfferController::imgSecondary, "imgSecondary")
        .component(&PackageOfferController::lblSecondaryName, "lblSecondaryName")
        .component(&PackageOfferController::lblSecondaryNameHeader, "lblSecondaryNameHeader")
        .component(&PackageOfferController::grpHigherPrice, "grpHigherPrice")
        .component(&PackageOfferController::lblHigherPrice, "lblHigherPrice")
        .component(&PackageOfferController::lblPrice, "lblPrice")
        .component(&PackageOfferController::nvWagons, "nvWagons");
}

void PackageOfferController::created() {
    OfferPopupController::created();
    _logger = core::Logger::getLogger(classOf<PackageOfferController>(), LoggerKeys::VIEWS_LOG);
    // Listens for finished shop purchases because the wagons are bought through a shop event and
    // not through this popup's own buy(); onPurchased() then closes the popup.
    addContextListener(ShopEvent::PURCHASED, bound(this, &PackageOfferController::onPurchased));
    btnClose->onTriggered().add(bound(this, &PackageOfferController::close));
    btnCollect->onTriggered().add(bound(this, &PackageOfferController::onPackageBuyButtonTriggered));
    // One renderer serves all showings: showLocomotive() gives it a new locomotive, deinit() only
    // clears it, and destroy() disposes it.
    _trainRenderer = make<Train2DModelRenderer>(_uiFactory, true);
    _trainRenderer->setUseOffset(false);
    _trainRenderer->setNativeWidth(grpLocomotive->width());
    _trainRenderer->setNativeHeight(grpLocomotive->height());
    _trainRenderer->setAutoScale(true);
    grpLocomotive->addChild(_trainRenderer);
    _tooltipInfoAttributes = make<AttributeRendererFactory>(make<ZentileUIFactory>(_uiFactory, grpAttributes));
    // The desktop has no pointer that hovers, so the button toggles the tooltip.
    btnInfo->onTriggered().add(bound(this, &PackageOfferController::onBtnInfoTriggered));
    _setAndMultiSlotBadgeController = make<SetAndMultiSlotBadgeController>(_uiFactory, imgSet, imgMultiSlotBadge, true);
    // The panel fills controls that lie inside nvWagons, so it is given that nested view's
    // component map, with this popup as its delegate.
    _wagons = addSubController(make<PackageOfferPriceReferenceController>(this, nvWagons->componentsMap()));
}

// Only the first package is ever sold here. The result is null without an offer, and fill() and
// the buy handler check for that.
Ref<PackageReference> PackageOfferController::getCurrentOrderPackage() const {
    return offer() ? offer()->getPackageReference(0) : nullptr;
}

void PackageOfferController::fill() {
    _packageReference = getCurrentOrderPackage();
    // Tooltip rows are appended by showLocomotive(), so the old ones have to go first. This stands
    // before the early return so that a showing without a package keeps no rows or open tooltip
    // from the last one.
    _tooltipInfoAttributes->clear();
    grpTooltipInfo->setVisible(false);
    if (!_packageReference) {
        return;
    }
    const OrderPackageData& package = *_packageReference->orderPackageData();
    // Each of the three calls chooses between two opposite states and names one in either case, so
    // a state left by an earlier offer is replaced. An offer not yet bought, with a second product
    // and wagons, gets SECONDARY, WAGONS and LIMIT_REACHED_OFF.
    _view->setCurrentState(package.productSecondary() ? STATE_SECONDARY : ui::View::DEFAULT_STATE_NAME);
    _view->setCurrentState(offer()->hasPriceReference ? STATE_WAGONS : STATE_NO_WAGONS);
    _view->setCurrentState(offer()->isBought ? STATE_LIMIT_REACHED_ON : STATE_LIMIT_REACHED_OFF);
    updateComponents();
}

void PackageOfferController::updateComponents() {
    const PackagesOffer& current = *offer();
    const Ref<OrderPackageData> package = _packageReference->orderPackageData();
    // The offer's own logo wins. Without one, offer type "2" gets the CONTRACTOR_BP picture and
    // every other type CONTRACTOR_GUANO.
    const std::string logo = current.logo.value_or(current.offerType == "2" ? PictureDataOfferId::CONTRACTOR_BP
                                                                            : PictureDataOfferId::CONTRACTOR_GUANO);
    loadOfferPicture(imgContractor, logo);
    lblTitle->setText(offerText(current.titleLoc));
    lblSubTitle->setText(offerText(current.descriptionLoc));
    // A package that is paid for but not yet delivered must not be bought again, so waiting for
    // delivery disables the button just as a bought offer does. onPackageBuyButtonTriggered()
    // repeats both tests.
    btnCollect->setEnabled(!current.isBought && !purchaseService->waitingToDelivery(package));
    // Prices come before the product checks below, because those can return early and the offer
    // should still show what it costs.
    updatePrices();

    // Three outcomes follow. A main product of another type is logged and the popup stays open
    // without a locomotive. A missing main product passes this test, finds no definition and
    // dismisses the popup, and so does a locomotive that the definitions don't know.
    const Ref<Product> main = package->productMain();
    if (main && main->objectTypeId() != ObjectType::LOCOMOTIVE) {
        // A kind of goods that this popup cannot draw: the rest of the offer still shows.
        _logger->fatal("Unknown mainProduct:{0}", {main->objectTypeId()});
        return;
    }
    const Ref<Definition> mainDefinition =
        main ? definitionsDatabase->getDefinition(main->objectTypeId(), main->objectDefId()) : nullptr;
    if (!mainDefinition) {
        // Nothing could show what the player would buy.
        _logger->error("Package {0} has no main product that the definitions know", {package->id()});
        dismiss();
        return;
    }
    // Only a product of type LOCOMOTIVE with a known definition gets this far, which is what the
    // cast relies on.
    showLocomotive(*cast<LocomotiveDefinition>(mainDefinition));
    const Ref<Product> secondary = package->productSecondary();
    if (!secondary) {
        return;
    }
    const std::string& type = secondary->objectTypeId();
    // Only the two extension types are looked up. Another type and an unknown id both end as null,
    // so both are logged below, while the locomotive that is already drawn stays.
    const Ref<Definition> secondaryDefinition = type == ObjectType::EXTENSION || type == ObjectType::EXTENSION2
                                                    ? definitionsDatabase->getDefinition(type, secondary->objectDefId())
                                                    : nullptr;
    if (secondaryDefinition) {
        showSecondaryProduct(*secondaryDefinition);
    } else {
        _logger->fatal("Unknown productSecondary:{0}", {type});
    }
}

std::optional<int> PackageOfferController::discountPercent(double price, double priceKoef) {
    // Shares the flash offer's calculation, so the same price and coefficient give the same
    // percentage in both popups.
    return PackageFlashOfferController::discountPercent(price, priceKoef);
}

std::string PackageOfferController::higherPriceText(double higherPrice) {
    // The fraction is cut off and not rounded: 1499.99 becomes 1499, while 999.5 is still below
    // the limit and keeps its decimals.
    if (higherPrice >= 1000) {
        return numberToPlainText(std::trunc(higherPrice));
    }
    return core::NumberFormatUtil::toPrice(higherPrice);
}

void PackageOfferController::updatePrices() {
    // Store prices can be reported while no package is chosen, as this method is also called from
    // onPricesFetched().
    if (!_packageReference) {
        return;
    }
    const OrderPackageData& package = *_packageReference->orderPackageData();
    const Ref<Product> gem = package.productGem();
    lblGemsAmount->setText(gem ? core::NumberFormatUtil::toInteger(gem->amount()) : NO_VALUE);
    lblPrice->setText(package.formattedPrice().value_or(NO_VALUE));
    const double price = package.price();
    const double priceKoef = _packageReference->priceKoef();
    const std::optional<int> discount = discountPercent(price, priceKoef);
    // An unknown price or a coefficient below 1 leaves nothing to compare, so the group with the
    // higher price is hidden instead of showing a placeholder.
    if (!discount) {
        lblDiscount->setText(NO_VALUE);
        grpHigherPrice->setVisible(false);
        return;
    }
    lblDiscount->setText("-" + std::to_string(*discount) + "%");
    // A coefficient of exactly 1 passes as a discount of 0 percent, but the higher price would
    // then equal the real one, so it is not shown. With a price of 20 and a coefficient of 1.25
    // the texts are "-20%" and a higher price of 25.
    if (priceKoef > 1) {
        lblHigherPrice->setText(higherPriceText(price * priceKoef));
        // An offer already bought hides the higher price even when there is a discount. The else
        // branch is needed because an earlier update may have shown the group.
        grpHigherPrice->setVisible(!offer()->isBought);
    } else {
        grpHigherPrice->setVisible(false);
    }
}

void PackageOfferController::showLocomotive(const LocomotiveDefinition& locomotive) {
    const auto localization = StaticContext::getLocalization();
    const auto era = definitionsDatabase->get<EraLevelDefinition>(locomotive.eraLevelDefId());
    // An era that the definitions don't know leaves the label and the first tooltip row empty
    // instead of stopping the popup.
    const std::string eraName = era ? era->getEraLocalizedName(localization.get()) : std::string();
    lblEra->setText(eraName);
    lblLocomotiveName->setText(offerText(locomotive.nameLocaKey()));
    lblLocomotiveNameTooltip->setText(offerText(locomotive.nameLocaKey()));
    _view->updateLocalizedProperty(lblLocomotivePower.get(), "text", {Value(locomotive.power())});
    // The size is read again, so a group whose size has changed since created() still gets a
    // locomotive drawn to fit. It is set before the locomotive is handed over.
    _trainRenderer->setNativeWidth(grpLocomotive->width());
    _trainRenderer->setNativeHeight(grpLocomotive->height());
    _trainRenderer->setLoco(const_cast<LocomotiveDefinition*>(&locomotive));

    // The rows appear in the order of creation: era, power, then for a locomotive with a set the
    // set's name with its bonus in brackets, and an explaining text. Calling this twice without
    // the clear() in fill() would double them.
    _tooltipInfoAttributes->create(ITEM_RENDERER_TOOLTIP)->setLabel(eraName);
    _tooltipInfoAttributes->create(ITEM_RENDERER_TOOLTIP)
        ->setLabel(offerText("BPA109"))
        .setRawValue(std::to_string(locomotive.power()))
        .setState(TOOLTIP_INFO_STATE);
    const auto sets = locomotive.trainSets();
    // Only the first set is described, even if the locomotive belongs to several; front() needs
    // this check for an empty list.
    if (!sets.empty()) {
        const auto& set = sets.front();
        _tooltipInfoAttributes->create(ITEM_RENDERER_TOOLTIP)
            ->setLabel(offerText(set->nameLocaKey()) + " (+" + std::to_string(set->bonus()) + "%)")
            .setState(TOOLTIP_SET_STATE);
        _tooltipInfoAttributes->create(ITEM_RENDERER_TOOLTIP)
            ->setLabel(offerText("BPA099"))
            .setState(TOOLTIP_TEXT_STATE);
    }
    // The era and power rows are made for every locomotive, but the button that opens the tooltip
    // shows only for one that belongs to a set.
    btnInfo->setVisible(!sets.empty());
    imgHeader->setSkin(UITextureSkinFactory::getBPItemHeaderTextureSkin(_uiFactory, &locomotive));
    _setAndMultiSlotBadgeController->updateDefinition(&locomotive);
}

void PackageOfferController::showSecondaryProduct(const Definition& definition) {
    loadOfferPicture(imgSecondaryBackground, PictureDataOfferId::SECONDARY_BACKGROUND_SKIN);
    lblSecondaryName->setText(offerText(definition.nameLocaKey()));
    lblSecondaryNameHeader->setText(offerText(definition.nameLocaKey()));
    std::string thumbnail;
    // The thumbnail is read through the two concrete extension classes, hence the two casts. A
    // definition of neither class, or one with an empty id, keeps its names and skips the picture.
    if (const auto* old = dynamic_cast<const ExtensionDefinition*>(&definition)) {
        thumbnail = old->thumbnailId();
    } else if (const auto* station = dynamic_cast<const ExtensionDefinition2*>(&definition)) {
        thumbnail = station->thumbnailId();
    }
    if (!thumbnail.empty()) {
        loadOfferPicture(imgSecondary, thumbnail);
    }
}

void PackageOfferController::showTimeLeft(int seconds) {
    lblCountdown->setText(TimeFormatUtil::formatTime(seconds));
}

void PackageOfferController::onPurchased(core::DispatcherEvent* event) {
    const auto purchase = cast<ShopEvent>(event);
    // Purchases of other prices are ignored; only the price of this offer's wagons closes the
    // popup. The optional id is tested before it is read, as an offer without wagons has none.
    if (offer() && offer()->priceReferenceId && purchase->priceId == *offer()->priceReferenceId) {
        close();
    }
}

void PackageOfferController::onPackageBuyButtonTriggered() {
    // The button is disabled for an offer that is bought or a package that waits for its goods; a tap that still
    // comes then buys nothing.
    if (!_packageReference || (offer() && offer()->isBought) ||
        purchaseService->waitingToDelivery(_packageReference->orderPackageData())) {
        return;
    }
    buy(*_packageReference);
}

void PackageOfferController::onBtnInfoTriggered() {
    // Centres the tooltip over the button, with its bottom edge on the button's top. A button at x
    // 100, y 300 and 40 wide puts a tooltip of 200 by 120 at x 20, y 180. The place is worked out
    // on every tap, so it follows a button that has moved.
    grpTooltipInfo->setX(btnInfo->x() + btnInfo->width() * 0.5 - grpTooltipInfo->width() * 0.5);
    grpTooltipInfo->setY(btnInfo->y() - grpTooltipInfo->height());
    grpTooltipInfo->setVisible(!grpTooltipInfo->visible());
}

void PackageOfferController::deinit() {
    for (ui::IHaveSkin* image : {imgContractor.get(), imgSecondaryBackground.get(), imgSecondary.get()}) {
        releaseSkinOf(image);
    }
    // The tooltip is closed along with the popup, since only the button toggles it and it would
    // otherwise count as open at the next tap.
    grpTooltipInfo->setVisible(false);
    _tooltipInfoAttributes->clear();
    _trainRenderer->clear();
    OfferPopupController::deinit();
}

void PackageOfferController::destroy() {
    // The field is emptied before dispose(), so a second call finds null and does not dispose the
    // renderer again.
    if (const auto renderer = std::exchange(_trainRenderer, nullptr)) {
        renderer->dispose();
    }
    OfferPopupController::destroy();
}

} // namespace duzeva::game
