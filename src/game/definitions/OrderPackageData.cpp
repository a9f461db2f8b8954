/*
 * Turns the server's description of a package into an object for the platform of this build. The
 * constructor reads the plain fields first, then the store id and the products, which arrive in
 * maps keyed by platform masks; entries that share no bit with the current platform are dropped.
 * The two maps are read independently, so a package may have products and still be unsupported for
 * want of a store id. The formatted price and the price come later, through the setters.
 */
#include "game/definitions/OrderPackageData.h"

#include "core/net/AbstractError.h"
#include "core/util/ReflectUtil.h"
#include "game/core/Config.h"
#include "runtime/Number.h"
#include "runtime/Text.h"

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

namespace {

/// A key that is no number names no platform.
int platformMask(const std::string& key) {
    return static_cast<int>(parseInt(key).value_or(0));
}

} // namespace

OrderPackageData::OrderPackageData(const Value& json) {
    _id = ReflectUtil::getTextField(json, "id");
    _orderOfferId = ReflectUtil::getTextField(json, "order_offer_id");
    _isTutorial = ReflectUtil::getBoolField(json, "tutorial");
    _packageType = ReflectUtil::getTextField(json, "package_type");
    _titleLocaKey = ReflectUtil::getTextField(json, "loca_title");
    _descriptionLocaKey = ReflectUtil::getTextField(json, "loca_desc");
    _packageCategory = ReflectUtil::getTextField(json, "package_category");
    _icon = ReflectUtil::getStringField(json, "icon", false);
    _icon2 = ReflectUtil::getStringField(json, "icon2", false);
    _specialIcon2 = ReflectUtil::getStringField(json, "special_icon2", false);
    _relatedPriceId = ReflectUtil::getStringField(json, "related_price_id", false);
    // An empty text or a single space means no second icon, so callers need only test for a value.
    // The other icons are not normalized this way.
    if (_icon2 == "" || _icon2 == " ") {
        _icon2.reset();
    }
    parseStoreId(ReflectUtil::getObjectField(json, "store_id"));
    parseProducts(ReflectUtil::getObjectField(json, "product"));
}

std::vector<Ref<Product>> OrderPackageData::getProducts(const std::optional<std::string>& objectTypeId) const {
    std::vector<Ref<Product>> products;
    for (const Ref<Product>& product : _products) {
        // Without a type each product passes. The result keeps the stored order and shares the
        // products instead of copying them.
        if (!objectTypeId || product->objectTypeId() == objectTypeId) {
            products.push_back(product);
        }
    }
    return products;
}

int OrderPackageData::getCurrentPlatform() {
    return Config::PRODUCT_PLATFORM();
}

std::string OrderPackageData::getPackId(const std::string& uid) {
    const std::vector<std::string> parts = text::split(uid, "-");
    // "a-b-c" gives "a". A package id that itself contains a dash makes four parts and throws.
    if (parts.size() != 3) {
        throw core::ThrownError(core::AbstractError::m("Unexpected response data format. uid:" + uid));
    }
    return parts.front();
}

void OrderPackageData::parseStoreId(const Value& idsByPlatform) {
    if (!idsByPlatform.isMap()) {
        return;
    }
    for (const auto& [key, storeId] : idsByPlatform.entries()) {
        // A key may combine several platforms: "6" matches platform bit 2 or 4, but not 1. A key
        // that is no number has mask 0 and never matches.
        if (platformMask(key) & getCurrentPlatform()) {
            _storeId = Config::STORE_ID_PREFIX + storeId.toText();
            // The first matching entry wins; later ones are not looked at.
            return;
        }
    }
}

void OrderPackageData::parseProducts(const Value& productsByPlatform) {
    if (!productsByPlatform.isMap()) {
        return;
    }
    for (const auto& entry : productsByPlatform.entries()) {
        const int mask = platformMask(entry.first);
        // Unlike the store id, products are gathered from every matching entry, in the order of
        // the entries.
        if (!(mask & getCurrentPlatform())) {
            continue;
        }
        const Value products = ReflectUtil::getArrayField(productsByPlatform, entry.first);
        for (const Value& product : products.items()) {
            // The product receives the whole mask of its key, not just the bit of this build.
            _products.push_back(make<Product>(product, mask));
        }
    }
}

// Searches from the end, so a product from a later matching entry takes precedence over an earlier
// one of the same type.
Ref<Product> OrderPackageData::lastOfType(const char* productType) const {
    const auto found = std::find_if(_products.rbegin(), _products.rend(), [productType](const Ref<Product>& product) {
        return product->productType() == productType;
    });
    return found == _products.rend() ? nullptr : *found;
}

} // namespace duzeva::game
