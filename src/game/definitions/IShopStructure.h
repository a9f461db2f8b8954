#pragma once

#include "runtime/Object.h"

#include <array>
#include <string>
#include <vector>

namespace duzeva::game {

class IPricesDefinitionsService;
class ShopCollection;
class ShopPrices;

/// The layout of a shop: its collections in order, each with its sub-categories, each listing price ids.
class IShopStructure : public virtual Object {
public:
    virtual const std::string& id() const = 0;

    /// Whom the shop is shown for: "player", or a contractor's id.
    virtual const std::string& ownerId() const = 0;
    virtual void setOwnerId(const std::string& ownerId) = 0;

    /// Null outside the list.
    virtual Ref<ShopCollection> getCollection(int collectionIndex) const = 0;
    /// Null, with a warning, for an index outside either list.
    virtual Ref<ShopPrices> getPricesCollection(int collectionIndex, int pricesIndex) const = 0;
    /// Where the first sub-category with this reference id is: [collection, sub-category], or [0, 0].
    virtual std::array<int, 2> getIndexesByObjectType(const std::string& objectTypeId) const = 0;
    virtual int getCollectionsNum() const = 0;

    /// Every price id of every sub-category, repeated ones too. The list of the first call is kept for good.
    virtual const std::vector<std::string>& getAllPriceIds() const = 0;

    /// Counts again, for each sub-category and collection, what is new and whether anything is on sale.
    virtual void recalculateItems(const IPricesDefinitionsService* pricesService) = 0;
};

} // namespace duzeva::game
