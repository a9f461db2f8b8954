/*
 * Builds a shop tab and its sub-categories from nested JSON, and gathers their price ids into one
 * list.
 */
#include "game/definitions/ShopCollection.h"

#include "core/util/ReflectUtil.h"

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

ShopCollection::ShopCollection(const Value& json, IShopStructure* parentStructure) : _parentStructure(parentStructure) {
    _icon = ReflectUtil::getTextField(json, "icon");
    _nameLocaKey = ReflectUtil::getTextField(json, "name_loca_key");
    _collectionId = ReflectUtil::getTextField(json, "collection_id");
    const Value subcategories = ReflectUtil::getArrayField(json, "sub", false);
    for (const Value& subcategory : subcategories.items()) {
        // Each sub-category gets the same shop as the tab. Both hold it weakly, so they do not
        // keep it alive.
        _subcategories.push_back(make<ShopPrices>(subcategory, parentStructure));
    }
}

std::vector<std::string> ShopCollection::allPriceIds() const {
    std::vector<std::string> ids;
    for (const Ref<ShopPrices>& subcategory : _subcategories) {
        // Asked anew at each call, since a list shared by name depends on the shop's owner. Lists
        // of 1, 2 and 2, 3 give 1, 2, 2, 3.
        const std::vector<std::string>& prices = subcategory->getPrices();
        ids.insert(ids.end(), prices.begin(), prices.end());
    }
    return ids;
}

} // namespace duzeva::game
