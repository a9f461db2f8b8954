#pragma once

#include "runtime/Object.h"

#include <string>
#include <vector>

namespace duzeva::game {

class Definition;
class PriceDefinition;

/// Finds the shop's prices for an item, and counts those that are new to the player.
class IPricesDefinitionsService : public virtual Object {
public:
    using Prices = std::vector<Ref<PriceDefinition>>;

    /// The prices that the player's own shop has for an item, appended to `result`.
    virtual Prices getPlayerPricesForDefinition(Definition* definition, Prices result = {}) = 0;
    virtual bool isDefinitionInShop(Definition* definition) = 0;

    virtual Prices getPricesForDefinition(const std::string& objectTypeId, const std::string& definitionId,
                                          const std::string& owner) = 0;
    virtual Prices getPricesForDefinitionSpecialOffer(const std::string& objectTypeId, const std::string& definitionId,
                                                      const std::string& owner) = 0;

    /// The item's first price with gems in it, and its first without. Null when it has none.
    virtual Ref<PriceDefinition> getGemsPriceDefinition(const std::string& objectTypeId,
                                                        const std::string& definitionId, const std::string& owner) = 0;
    virtual Ref<PriceDefinition> getMaterialsPriceDefinition(const std::string& objectTypeId,
                                                             const std::string& definitionId,
                                                             const std::string& owner) = 0;

    /// Marks prices as new.
    virtual void addNewPrices(const std::vector<std::string>& priceIds) = 0;
    /// Marks as new the prices that the player's level has just opened.
    virtual void addNewItemsFromLevelUp() = 0;
    virtual int getNewItemsCountTotal() const = 0;
    /// 1 when the price is new, else 0.
    virtual int getNewItemsCount(const std::string& priceId) const = 0;
    virtual void clearNewItemsCounter(const std::string& priceId) = 0;

    /// Whether the price holds at this moment.
    virtual bool isValid(const std::string& priceId) const = 0;
};

} // namespace duzeva::game
