#pragma once

#include "game/definitions/INewItems.h"
#include "game/definitions/IShopStructure.h"
#include "game/definitions/data/IStaticDataDatabase.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Value.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace duzeva::game {

/// The key under which a collection's counters are kept, so that it never meets a sub-category's reference id.
struct ShopCollectionId {
    static std::string fromString(const std::string& value) { return value; }
    static std::string toString(const std::string& id) { return "ShopMainCategoryId{_value=" + id + "}"; }
};

/// A shop layout read from a static data file: the player's shop, a contractor's, or one put together in code.
class ShopStructure : public IStaticObject, public IShopStructure, public INewItems {
public:
    /// Sub-categories that count as having something to show even when none of their prices holds now.
    static constexpr const char* SPECIAL_OFFER_REFERENCE = "so";
    static constexpr const char* VIDEO_OFFER_REFERENCE = "vo";
    static constexpr const char* EVENT_REFERENCE = "event";

    /// Null text gives a layout without collections. A text without a "collections" list throws.
    ShopStructure(std::string id, const std::optional<std::string>& text);

    const std::string& id() const override { return _id; }
    const std::string& ownerId() const override { return _ownerId; }
    void setOwnerId(const std::string& ownerId) override { _ownerId = ownerId; }

    Ref<ShopCollection> getCollection(int collectionIndex) const override;
    /// The first collection with that id, or null.
    Ref<ShopCollection> getCollectionById(const std::string& collectionId) const;
    int getCollectionsNum() const override { return static_cast<int>(_collections.size()); }
    const std::vector<Ref<ShopCollection>>& collections() const { return _collections; }

    Ref<ShopPrices> getPricesCollection(int collectionIndex, int pricesIndex) const override;
    /// The sub-category at `getIndexes`, so an unknown id gives the very first one.
    Ref<ShopPrices> getPricesCollectionById(const std::string& referenceId) const;
    std::array<int, 2> getIndexes(const std::string& referenceId) const;
    std::array<int, 2> getIndexesByObjectType(const std::string& objectTypeId) const override {
        return getIndexes(objectTypeId);
    }

    const std::vector<std::string>& getAllPriceIds() const override;

    void recalculateItems(const IPricesDefinitionsService* pricesService) override;
    /// False until the first count.
    bool hasItems(const std::string& id) const override;
    int getNewItemsCount(const std::string& id) const override;

protected:
    std::vector<Ref<ShopCollection>> _collections;

private:
    std::string _id;
    std::string _ownerId;
    mutable std::optional<std::vector<std::string>> _cachedPrices;
    std::map<std::string, bool> _items;
    std::map<std::string, int> _newItems;
};

/// A shop layout made of collections that the caller picks: some taken from the player's layout, which stay its own,
/// and some made on the spot from price lists.
class CustomShopStructure : public ShopStructure {
public:
    CustomShopStructure(std::string id, std::vector<Ref<ShopCollection>> shopCollections);

    /// A collection with one sub-category that lists exactly these prices. It is not added to the layout.
    static Ref<ShopCollection> createShopCollection(IShopStructure* shopStructure, const std::string& icon,
                                                    const std::string& nameLocaKey, const std::string& collectionId,
                                                    const std::string& iconSub, const std::string& nameSubLocaKey,
                                                    const std::vector<std::string>& priceIds);

    /// Add collections before the first query: the list of all price ids is made once.
    void addCollection(ShopCollection* collection);
};

/// A shop of one category and one sub-category, listing the given prices in their order.
class PricesShopStructure final : public CustomShopStructure {
public:
    static constexpr const char* ID = "prices_shop_structure";
    /// The name of both levels when none is given.
    static constexpr const char* DEFAULT_NAME = "GBM11";
    static constexpr const char* ICON = "filter-all-icon";

    PricesShopStructure(const std::vector<std::string>& prices, const std::optional<std::string>& titleLoca = {},
                        const std::optional<std::string>& subLoca = {});
};

} // namespace duzeva::game
