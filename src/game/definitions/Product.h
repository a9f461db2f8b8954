#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

/// The role of a product in its package.
struct ProductType {
    static constexpr const char* GEM = "gem";
    static constexpr const char* MAIN = "main";
    static constexpr const char* SECONDARY = "secondary";
    static constexpr const char* HIDDEN = "hidden";

    static std::string fromString(const std::string& text) { return text; }
    static std::string toString(const std::string& type) { return "[OrderPackageType '" + type + "']"; }
};

/// One thing that a store package delivers.
class Product final : public virtual Object {
public:
    Product(const Value& json, int platform);

    const std::string& objectTypeId() const { return _objectTypeId; }
    const std::string& objectDefId() const { return _objectDefId; }
    int amount() const { return _amount; }
    /// The share of `amount` that is advertised as extra.
    double bonusAmount() const { return _bonusAmount; }
    /// One of `ProductType`.
    const std::string& productType() const { return _productType; }
    /// The mask of `ProductPlatform` bits under which it was listed.
    int platform() const { return _platform; }

    std::string toString() const override;

private:
    std::string _objectTypeId;
    std::string _objectDefId;
    int _amount = 0;
    double _bonusAmount = 0;
    std::string _productType;
    int _platform = 0;
};

} // namespace duzeva::game
