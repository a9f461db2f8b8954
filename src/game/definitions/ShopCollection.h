#pragma once

#include "game/definitions/IShopStructure.h"
#include "game/definitions/ShopPrices.h"

#include <string>
#include <vector>

namespace duzeva::game {

/// A tab of a shop, with its sub-categories.
class ShopCollection final : public virtual Object {
public:
    ShopCollection(const Value& json, IShopStructure* parentStructure);

    const std::string& icon() const { return _icon; }
    const std::string& nameLocaKey() const { return _nameLocaKey; }
    const std::string& collectionId() const { return _collectionId; }

    Ref<IShopStructure> parentStructure() const { return _parentStructure.lock(); }
    const std::vector<Ref<ShopPrices>>& getSubcategories() const { return _subcategories; }

    /// The price ids of all sub-categories in order, repeated ones too.
    std::vector<std::string> allPriceIds() const;

private:
    std::string _icon;
    std::string _nameLocaKey;
    std::string _collectionId;
    Weak<IShopStructure> _parentStructure;
    std::vector<Ref<ShopPrices>> _subcategories;
};

} // namespace duzeva::game
