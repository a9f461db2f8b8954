/*
 * Holds a shop layout as collections of sub-categories, either parsed from JSON or assembled in
 * code. Lookups go by position or by id, and the list of all price ids is built on first request
 * and then kept. Availability and new-item counters are a snapshot: `recalculateItems` rebuilds
 * them from the prices service, and `hasItems` and `getNewItemsCount` only read the last result,
 * so it has to be run again whenever prices change.
 */
#include "game/definitions/data/ShopStructure.h"

#include "core/log/Logger.h"
#include "core/util/ReflectUtil.h"
#include "game/core/ObjectType.h"
#include "game/definitions/IPricesDefinitionsService.h"
#include "game/definitions/ShopCollection.h"
#include "runtime/Exception.h"
#include "runtime/Json.h"

namespace duzeva::game {
namespace {

namespace ReflectUtil = core::ReflectUtil;

core::ILogger& logger() {
    static const Ref<core::ILogger> instance = core::Logger::getLogger("ShopStructure");
    return *instance;
}

// A sub-category without a reference id equals none of the three, so its visibility depends on its
// prices.
bool showsWithoutValidPrices(const std::optional<std::string>& referenceId) {
    return referenceId == ShopStructure::SPECIAL_OFFER_REFERENCE ||
           referenceId == ShopStructure::VIDEO_OFFER_REFERENCE || referenceId == ShopStructure::EVENT_REFERENCE;
}

} // namespace

ShopStructure::ShopStructure(std::string id, const std::optional<std::string>& text)
    : _id(std::move(id)), _ownerId(ObjectType::PLAYER) {
    if (!text) {
        return;
    }
    const Value json = parseJson(*text);
    const Value collections = ReflectUtil::getArrayField(json, "collections");
    if (!collections.isList()) {
        throw Exception("Shop layout '" + _id + "' has no \"collections\" list.");
    }
    for (const Value& collection : collections.items()) {
        // Each collection is given this layout as its owner while the layout is still being
        // constructed.
        _collections.push_back(make<ShopCollection>(collection, this));
    }
}

Ref<ShopCollection> ShopStructure::getCollection(int collectionIndex) const {
    if (collectionIndex < 0 || collectionIndex >= getCollectionsNum()) {
        return nullptr;
    }
    return _collections[collectionIndex];
}

Ref<ShopCollection> ShopStructure::getCollectionById(const std::string& collectionId) const {
    for (const Ref<ShopCollection>& collection : _collections) {
        if (collection->collectionId() == collectionId) {
            return collection;
        }
    }
    return nullptr;
}

// Either index out of range gives null and a logged warning with both values and the owner.
Ref<ShopPrices> ShopStructure::getPricesCollection(int collectionIndex, int pricesIndex) const {
    const Ref<ShopCollection> collection = getCollection(collectionIndex);
    if (collection && pricesIndex >= 0 && pricesIndex < static_cast<int>(collection->getSubcategories().size())) {
        return collection->getSubcategories()[pricesIndex];
    }
    logger().warn(
        "ShopStructure.getPricesCollection() - invalid values [collectionIndex: {0}, pricesIndex: {1}, ownerId:{2}]",
        {collectionIndex, pricesIndex, _ownerId});
    return nullptr;
}

// In a layout without collections the fallback pair 0, 0 matches nothing either, so the result is
// null with a warning.
Ref<ShopPrices> ShopStructure::getPricesCollectionById(const std::string& referenceId) const {
    const auto [collectionIndex, pricesIndex] = getIndexes(referenceId);
    return getPricesCollection(collectionIndex, pricesIndex);
}

// Searches in layout order and returns the collection index and the index within it; the first
// match wins when a reference id occurs twice.
std::array<int, 2> ShopStructure::getIndexes(const std::string& referenceId) const {
    for (int collectionIndex = 0; collectionIndex < getCollectionsNum(); ++collectionIndex) {
        const auto& subcategories = _collections[collectionIndex]->getSubcategories();
        for (int pricesIndex = 0; pricesIndex < static_cast<int>(subcategories.size()); ++pricesIndex) {
            if (subcategories[pricesIndex]->referenceId() == referenceId) {
                return {collectionIndex, pricesIndex};
            }
        }
    }
    // The same pair stands for a match at the very first place and for no match, so a caller can't
    // tell the two apart from the result.
    return {0, 0};
}

const std::vector<std::string>& ShopStructure::getAllPriceIds() const {
    // The optional tells "not built yet" from "built and empty", so a layout without prices is not
    // walked again on each call. Nothing resets it, so collections added after the first call do
    // not appear in the list.
    if (!_cachedPrices) {
        std::vector<std::string> ids;
        for (const Ref<ShopCollection>& collection : _collections) {
            const std::vector<std::string> collectionIds = collection->allPriceIds();
            ids.insert(ids.end(), collectionIds.begin(), collectionIds.end());
        }
        _cachedPrices = std::move(ids);
    }
    return *_cachedPrices;
}

void ShopStructure::recalculateItems(const IPricesDefinitionsService* pricesService) {
    // Both maps start empty so that ids and counts from the previous run do not linger.
    _items.clear();
    _newItems.clear();
    for (const Ref<ShopCollection>& collection : _collections) {
        int collectionTotal = 0;
        for (const Ref<ShopPrices>& subcategory : collection->getSubcategories()) {
            const std::optional<std::string>& referenceId = subcategory->referenceId();
            // Such a sub-category counts as having items without its prices being asked about, and
            // adds nothing to the collection's total.
            if (subcategory->ignoreNotifCounter()) {
                if (referenceId) {
                    _items[*referenceId] = true;
                }
                continue;
            }
            bool visible = showsWithoutValidPrices(referenceId);
            int count = 0;
            for (const std::string& priceId : subcategory->getPrices()) {
                // New items are counted for each price, even once the sub-category is known to be
                // visible; only the validity check stops after the first valid price.
                count += pricesService->getNewItemsCount(priceId);
                if (!visible) {
                    visible = pricesService->isValid(priceId);
                }
            }
            if (referenceId) {
                // A zero count is not stored, because `getNewItemsCount` already answers 0 for a
                // missing key.
                if (count > 0) {
                    _newItems[*referenceId] = count;
                }
                _items[*referenceId] = visible;
            }
            // Sub-categories without a reference id still count here: two with 2 and 3 new items
            // give the collection 5, whether or not they have ids of their own.
            collectionTotal += count;
        }
        if (!collection->collectionId().empty()) {
            // Queries for a whole collection must use this same wrapped key, not the bare
            // collection id.
            const std::string key = ShopCollectionId::toString(collection->collectionId());
            _newItems[key] = collectionTotal;
            // A collection with an id is marked as having items even when none of its
            // sub-categories is visible.
            _items[key] = true;
        }
    }
}

bool ShopStructure::hasItems(const std::string& id) const {
    const auto found = _items.find(id);
    // An id can be present and still false, so finding the key is not enough.
    return found != _items.end() && found->second;
}

int ShopStructure::getNewItemsCount(const std::string& id) const {
    const auto found = _newItems.find(id);
    return found == _newItems.end() ? 0 : found->second;
}

CustomShopStructure::CustomShopStructure(std::string id, std::vector<Ref<ShopCollection>> shopCollections)
    : ShopStructure(std::move(id), std::nullopt) {
    // The base constructor gets no text and leaves the list empty, so it is filled here. The
    // references are shared: a collection taken from another layout is the same object in both.
    _collections = std::move(shopCollections);
}

Ref<ShopCollection> CustomShopStructure::createShopCollection(IShopStructure* shopStructure, const std::string& icon,
                                                              const std::string& nameLocaKey,
                                                              const std::string& collectionId,
                                                              const std::string& iconSub,
                                                              const std::string& nameSubLocaKey,
                                                              const std::vector<std::string>& priceIds) {
    std::vector<Value> prices(priceIds.begin(), priceIds.end());
    // Builds the same kind of record that a layout file holds, so collections made in code go
    // through the same `ShopCollection` constructor as parsed ones.
    const Value subcategory =
        Value::map({{"icon", iconSub}, {"name_loca_key", nameSubLocaKey}, {"prices", Value::list(std::move(prices))}});
    const Value record = Value::map({{"collection_id", collectionId},
                                     {"icon", icon},
                                     {"name_loca_key", nameLocaKey},
                                     {"sub", Value::list({subcategory})}});
    return make<ShopCollection>(record, shopStructure);
}

void CustomShopStructure::addCollection(ShopCollection* collection) {
    _collections.push_back(collection);
}

PricesShopStructure::PricesShopStructure(const std::vector<std::string>& prices,
                                         const std::optional<std::string>& titleLoca,
                                         const std::optional<std::string>& subLoca)
    : CustomShopStructure(ID, {}) {
    // The collection needs a pointer to this layout, so it is made in the body, once the base
    // classes are constructed. The icon serves both levels, and each title falls back to the
    // default name on its own.
    _collections = {createShopCollection(this, ICON, titleLoca.value_or(DEFAULT_NAME), "", ICON,
                                         subLoca.value_or(DEFAULT_NAME), prices)};
}

} // namespace duzeva::game
