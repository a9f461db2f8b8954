/*
 * Reads a sub-category of a shop and finds its price ids. The ids either stand in the JSON itself
 * or come from a shared list in the definitions database, which is looked up at each call because
 * its key starts with the shop's current owner.
 */
#include "game/definitions/ShopPrices.h"

#include "core/util/ReflectUtil.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/IShopStructure.h"
#include "game/definitions/ShopPricesDefinition.h"

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

ShopPrices::ShopPrices(const Value& json, IShopStructure* structure) : _structure(structure) {
    _icon = ReflectUtil::getTextField(json, "icon");
    _nameLocalizationKey = ReflectUtil::getTextField(json, "name_loca_key");
    _descriptionLocalizationKey = ReflectUtil::getStringField(json, "desc_loca_key", false);
    _emptyLocalizationKey = ReflectUtil::getStringField(json, "empty_loca_key", false);
    _ignoreNotifCounter = ReflectUtil::getBoolField(json, "ignore_notif_counter", false);
    _referenceId = ReflectUtil::getStringField(json, "id", false);
    _specialOfferId = ReflectUtil::getStringField(json, "so_id", false);
    _themeId = ReflectUtil::getStringField(json, "theme_id", false);
    // An array of its own wins, even an empty one, and then the list name is not read at all. So
    // whenever _pricesId is set, _prices is empty.
    if (const Value prices = ReflectUtil::getArrayField(json, "prices", false); !prices.isNull()) {
        _prices = textsOf(prices);
    } else {
        _pricesId = ReflectUtil::getStringField(json, "prices_id", false);
    }
}

const std::vector<std::string>& ShopPrices::getPrices() const {
    if (!_pricesId) {
        return _prices;
    }
    // Owner "12" and list name "_tools" look up the record "12_tools". This path reads the shop
    // through a weak reference, so the shop must still exist.
    const auto* shared = getShopPriceParentPrices(_structure->ownerId() + *_pricesId);
    // Without such a record this falls back to _prices, which is empty here, so the caller gets an
    // empty list.
    return shared ? *shared : _prices;
}

const std::vector<std::string>* ShopPrices::getShopPriceParentPrices(const std::string& listId) {
    const Ref<IDefinitionsDatabase> definitions = StaticContext::getDefinitions();
    if (!definitions->hasDefinition(ObjectType::SHOP_PRICES, listId)) {
        return nullptr;
    }
    // Points into the database's record and gives the caller no ownership, so it should be read at
    // once and not stored.
    return &definitions->get<ShopPricesDefinition>(listId)->prices();
}

} // namespace duzeva::game
