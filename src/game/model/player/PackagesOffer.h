#pragma once

#include "game/model/player/IPromoOffer.h"
#include "runtime/Value.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::game {

class IPurchaseService;
class OrderPackageData;
class TrainModel;

/// One store package of an offer. Reading it registers the package with the purchase service.
class PackageReference final : public virtual Object {
public:
    PackageReference(const Value& data, IPurchaseService* purchaseService);

    const Ref<OrderPackageData>& orderPackageData() const { return _orderPackageData; }
    const std::string& packageId() const { return _packageId; }
    const std::string& packageIdentifier() const { return _packageIdentifier; }
    double priceKoef() const { return _priceKoef; }

private:
    std::string _packageId;
    std::string _packageIdentifier;
    std::string _paymentTitleLoc;
    std::string _paymentDescLoc;
    double _priceKoef = 0;
    Ref<OrderPackageData> _orderPackageData;
};

/// Store packages that are on sale for a limited time.
class PackagesOffer : public IPromoOffer {
public:
    PackagesOffer(const Value& data, IPurchaseService* purchaseService);

    bool isValid(double currentServerTime) const override { return currentServerTime < endTime; }
    bool hasTrain() const override { return promoTrain != nullptr; }

    void setIsBought(bool value) { isBought = value; }
    bool hasPackage(const std::string& packageId) const;
    /// Null outside the list.
    Ref<PackageReference> getPackageReference(int index) const;
    std::vector<Ref<PackageReference>> getAllPackageReferences() const { return _packages; }

    std::string toString() const override;

    /// In milliseconds of server time.
    double endTime = 0;
    std::string titleLoc;
    std::string descriptionLoc;
    std::string headerResourceId;
    std::optional<std::string> logo;
    std::string offerId;
    std::string offerType;
    Ref<TrainModel> promoTrain;
    bool isBought = false;
    /// The shop price that the first package is compared with.
    std::optional<std::string> priceReferenceId;
    bool hasPriceReference = false;

private:
    std::vector<Ref<PackageReference>> _packages;
};

/// The standing offer of gems, which never ends.
class PackagesOfferGems final : public PackagesOffer {
public:
    using PackagesOffer::PackagesOffer;

    bool isValid(double /*currentServerTime*/) const override { return true; }
};

} // namespace duzeva::game
