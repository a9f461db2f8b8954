/*
 * Builds a product from a JSON object and renders it as text.
 */
#include "game/definitions/Product.h"

#include "core/util/ReflectUtil.h"
#include "runtime/Number.h"

#include <fmt/format.h>

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

// The platform mask comes from the caller, not from the JSON. The item type is stored as it
// arrives, without a check against the ProductType constants.
Product::Product(const Value& json, int platform) : _platform(platform) {
    _objectTypeId = ReflectUtil::getTextField(json, "object_type_id");
    _objectDefId = ReflectUtil::getTextField(json, "object_def_id");
    _amount = ReflectUtil::getIntField(json, "amount");
    _bonusAmount = ReflectUtil::getFloatField(json, "bonus_amount");
    _productType = ReflectUtil::getTextField(json, "item_type");
}

std::string Product::toString() const {
    // An empty type prints as null; "main" prints as [OrderPackageType 'main'].
    const std::string itemType = _productType.empty() ? "null" : ProductType::toString(_productType);
    return fmt::format("[Product  objectTypeId:{} objectDefId:{} amount:{} bonusAmount:{} platform:{} itemType:{}]",
                       _objectTypeId, _objectDefId, _amount, numberToText(_bonusAmount), _platform, itemType);
}

} // namespace duzeva::game
