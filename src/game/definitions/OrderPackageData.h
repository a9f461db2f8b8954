#pragma once

#include "game/definitions/Product.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace duzeva::game {

/// Something sold for real money, as the server describes it, narrowed to the store of this build.
class OrderPackageData final : public virtual Object {
public:
    explicit OrderPackageData(const Value& json);

    const std::string& id() const { return _id; }
    const std::string& orderOfferId() const { return _orderOfferId; }
    /// Not priced by the store.
    bool isTutorial() const { return _isTutorial; }
    const std::string& packageType() const { return _packageType; }
    const std::string& titleLocaKey() const { return _titleLocaKey; }
    const std::string& descriptionLocaKey() const { return _descriptionLocaKey; }
    const std::string& packageCategory() const { return _packageCategory; }
    const std::optional<std::string>& icon() const { return _icon; }
    const std::optional<std::string>& icon2() const { return _icon2; }
    const std::optional<std::string>& specialIcon2() const { return _specialIcon2; }
    /// The price record that an offer shows for comparison.
    const std::optional<std::string>& relatedPriceId() const { return _relatedPriceId; }
    /// What our store calls the package; nothing when it does not sell it.
    const std::optional<std::string>& storeId() const { return _storeId; }
    /// The store's price, once the purchase service has fetched it.
    const std::optional<std::string>& formattedPrice() const { return _formattedPrice; }
    double price() const { return _price; }

    void setFormattedPrice(std::string formattedPrice) { _formattedPrice = std::move(formattedPrice); }
    void setPrice(double price) { _price = price; }

    bool isSupported() const { return _storeId.has_value(); }

    /// The products of one object type, or all of them, hidden ones included.
    std::vector<Ref<Product>> getProducts(const std::optional<std::string>& objectTypeId = {}) const;

    /// The last product of each role, or null.
    Ref<Product> productGem() const { return lastOfType(ProductType::GEM); }
    Ref<Product> productMain() const { return lastOfType(ProductType::MAIN); }
    Ref<Product> productSecondary() const { return lastOfType(ProductType::SECONDARY); }

    /// The `ProductPlatform` bit of this build.
    static int getCurrentPlatform();

    /// The package id in an order's uid: the first of its three parts. Throws for a uid of another shape.
    static std::string getPackId(const std::string& uid);

private:
    void parseStoreId(const Value& idsByPlatform);
    void parseProducts(const Value& productsByPlatform);
    Ref<Product> lastOfType(const char* productType) const;

    std::string _id;
    std::string _orderOfferId;
    bool _isTutorial = false;
    std::string _packageType;
    std::string _titleLocaKey;
    std::string _descriptionLocaKey;
    std::string _packageCategory;
    std::optional<std::string> _icon;
    std::optional<std::string> _icon2;
    std::optional<std::string> _specialIcon2;
    std::optional<std::string> _relatedPriceId;
    std::optional<std::string> _storeId;
    std::optional<std::string> _formattedPrice;
    double _price = 0;
    std::vector<Ref<Product>> _products;
};

} // namespace duzeva::game
