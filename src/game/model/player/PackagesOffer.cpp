/*
 * Builds a limited-time offer from its data, together with its packages and an optional
 * promotional train. Each package registers itself with the purchase service while it is built, so
 * creating an offer has an effect outside the object.
 */
#include "game/model/player/PackagesOffer.h"

#include "core/util/ReflectUtil.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/OrderPackageData.h"
#include "game/model/purchases/IPurchaseService.h"
#include "game/model/train/TrainModel.h"
#include "runtime/Number.h"

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

PackageReference::PackageReference(const Value& data, IPurchaseService* purchaseService)
    : _packageId(ReflectUtil::getTextField(data, "package_id")),
      _packageIdentifier(ReflectUtil::getTextField(data, "package_identifier")),
      _paymentTitleLoc(ReflectUtil::getTextField(data, "payment_title")),
      _paymentDescLoc(ReflectUtil::getTextField(data, "payment_desc")),
      _priceKoef(ReflectUtil::getFloatField(data, "price_koef")),
      _orderPackageData(make<OrderPackageData>(ReflectUtil::getObjectField(data, "definition"))) {
    // Runs after the member initializers, so the service receives a package definition that has
    // already been read.
    Ref(purchaseService)->addPackage(_orderPackageData);
}

// `end_time` is in seconds and is turned into milliseconds, the unit of `isValid`: 1700 becomes
// 1700000.
PackagesOffer::PackagesOffer(const Value& data, IPurchaseService* purchaseService)
    : endTime(ReflectUtil::getFloatField(data, "end_time", false) * 1000),
      titleLoc(ReflectUtil::getTextField(data, "title_loc")),
      descriptionLoc(ReflectUtil::getTextField(data, "desc_loc")),
      headerResourceId(ReflectUtil::getTextField(data, "header_id")),
      logo(ReflectUtil::getStringField(data, "logo", false)),
      offerId(ReflectUtil::getTextField(data, "offer_id")),
      offerType(ReflectUtil::getTextField(data, "offer_type")),
      isBought(ReflectUtil::getBoolField(data, "was_bought", false)) {
    if (const Value train = ReflectUtil::getObjectField(data, "promo_train", false); !train.isNull()) {
        promoTrain = TrainModel::parseFromJSON(train, StaticContext::getDefinitions());
    }
    const Value packages = ReflectUtil::getArrayField(data, "packages");
    for (const Value& package : packages.items()) {
        _packages.push_back(make<PackageReference>(package, purchaseService));
    }
    // The first package alone supplies the reference price, so the order in the data matters. An
    // offer without packages keeps no reference and `hasPriceReference` stays false.
    if (!_packages.empty()) {
        priceReferenceId = _packages.front()->orderPackageData()->relatedPriceId();
        hasPriceReference = priceReferenceId.has_value();
    }
}

bool PackagesOffer::hasPackage(const std::string& packageId) const {
    return std::ranges::any_of(_packages, [&](const auto& package) { return package->packageId() == packageId; });
}

Ref<PackageReference> PackagesOffer::getPackageReference(int index) const {
    // `std::ssize` is signed, so a negative index is compared as it is. With 3 packages, 0 to 2
    // are accepted, while -1 and 3 give null.
    if (index < 0 || index >= std::ssize(_packages)) {
        return nullptr;
    }
    return _packages[static_cast<std::size_t>(index)];
}

std::string PackagesOffer::toString() const {
    // The text shows how many packages there are, not what they contain.
    return fmt::format("[PackagesOffer endTime:'{}' titleLoc:'{}' descriptionLoc:'{}' headerResourceId:'{}' "
                       "offerType:'{}' _packages:'{}']",
                       numberToText(endTime), titleLoc, descriptionLoc, headerResourceId, offerType, _packages.size());
}

} // namespace duzeva::game
