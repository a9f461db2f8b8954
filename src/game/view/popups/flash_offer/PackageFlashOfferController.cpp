/*
 * Shows a single gem package at a reduced price and sells it. fill() writes the prices first and
 * then loads the four pictures. updatePrices() also runs on its own when onPricesFetched() reports
 * store prices, so a popup that opened with placeholders gets its numbers later. The package found
 * by the last price update stays in _packageReference, and the buy button sells that entry.
 * deinit() gives back the skins that fill() loaded.
 */
#include "game/view/popups/flash_offer/PackageFlashOfferController.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/StaticContext.h"
#include "game/core/util/TimeFormatUtil.h"
#include "game/definitions/OrderPackageData.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/content/PictureDataIds.h"
#include "game/model/player/PackagesOffer.h"
#include "game/view/popups/RewardSkins.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/Button.h"
#include "ui/view/View.h"

#include <cmath>

namespace duzeva::game {

void PackageFlashOfferController::describe(ClassBuilder<PackageFlashOfferController>& c) {
    c.base<OfferPopupController>()
        .view(&PackageFlashOfferController::_view, "flashOffer")
        .component(&PackageFlashOfferController::lblGems, "lblGems")
        .component(&PackageFlashOfferController::lblHigherPrice, "lblHigherPrice")
        .component(&PackageFlashOfferController::lblDiscount, "lblDiscount")
        .component(&PackageFlashOfferController::lblCountdown, "lblCountdown")
        .component(&PackageFlashOfferController::btnBuy, "btnBuy")
        .component(&PackageFlashOfferController::btnClose, "btnClose")
        .component(&PackageFlashOfferController::imgSeller, "imgSeller")
        .component(&PackageFlashOfferController::imgRibbon, "imgRibbon")
        .component(&PackageFlashOfferController::imgGems, "imgGems")
        .component(&PackageFlashOfferController::imgGemsBackground, "imgGemsBackground");
}

void PackageFlashOfferController::created() {
    OfferPopupController::created();
    // Handlers are attached here and not in fill(), so filling the popup again cannot attach them
    // twice.
    btnClose->onTriggered().add(bound(this, &PackageFlashOfferController::close));
    btnBuy->onTriggered().add(bound(this, &PackageFlashOfferController::onBuyButtonTriggered));
}

void PackageFlashOfferController::fill() {
    updatePrices();
    // Without a content service only the pictures are skipped; the prices above are already
    // written.
    if (const auto content = StaticContext::getContentResourceService()) {
        const auto pictures = content->resourcesContext();
        pictures->loadSkinGui(imgSeller, PictureDataOfferId::FLASH_OFFER_ZUVOD);
        pictures->loadSkinGui(imgRibbon, PictureDataOfferId::FLASH_OFFER_RIBBON);
        pictures->loadSkinGui(imgGems, PictureDataOfferId::FLASH_OFFER_GEMS);
        pictures->loadSkinGui(imgGemsBackground, PictureDataOfferId::FLASH_OFFER_GEMS_BACKGROUND);
    }
}

// Both tests are negated on purpose: a comparison with NaN is false, so "price <= 0" would let NaN
// through to the conversion to int.
std::optional<int> PackageFlashOfferController::discountPercent(double price, double priceKoef) {
    // An unknown price (0, or not a number) or a coefficient below 1 gives no discount that could be shown.
    if (!(price > 0) || !(priceKoef >= 1)) {
        return std::nullopt;
    }
    // The price cancels out, so only the coefficient decides: 2 gives 50, 1.5 gives 33.3 and so
    // 33, and 8 gives 87.5 and so 88. A coefficient of exactly 1 gives 0, which still counts as a
    // discount and not as nothing.
    return static_cast<int>(roundHalfUp((1 - price / (price * priceKoef)) * 100));
}

void PackageFlashOfferController::updatePrices() {
    if (!offer()) {
        return;
    }
    // Stored before the check, so an offer without a first package also leaves the buy button with
    // nothing to sell.
    _packageReference = offer()->getPackageReference(0);
    if (!_packageReference) {
        return;
    }
    const OrderPackageData& package = *_packageReference->orderPackageData();
    const Ref<Product> gem = package.productGem();
    lblGems->setText(gem ? core::NumberFormatUtil::toInteger(gem->amount()) : NO_VALUE);
    btnBuy->setText(package.formattedPrice().value_or(NO_VALUE));
    const double price = package.price();
    const double priceKoef = _packageReference->priceKoef();
    const std::optional<int> discount = discountPercent(price, priceKoef);
    if (!discount) {
        // Both texts are overwritten, so no numbers of an earlier price remain beside an unknown
        // one.
        lblHigherPrice->setText(NO_VALUE);
        lblDiscount->setText(NO_DISCOUNT);
        return;
    }
    lblDiscount->setText("-" + std::to_string(*discount) + "%");
    // A price of 4.99 with a coefficient of 2 shows 9.98 here and "-50%" above.
    lblHigherPrice->setText(core::NumberFormatUtil::toPrice(price * priceKoef));
}

void PackageFlashOfferController::showTimeLeft(int seconds) {
    lblCountdown->setText(TimeFormatUtil::formatTime(seconds));
}

void PackageFlashOfferController::onBuyButtonTriggered() {
    if (_packageReference) {
        buy(*_packageReference);
    }
}

void PackageFlashOfferController::deinit() {
    // These are the pictures that fill() loads; one added there needs an entry here as well.
    for (ui::IHaveSkin* image : {imgSeller.get(), imgRibbon.get(), imgGems.get(), imgGemsBackground.get()}) {
        releaseSkinOf(image);
    }
    OfferPopupController::deinit();
}

} // namespace duzeva::game
