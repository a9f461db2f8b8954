#pragma once

#include "game/definitions/IPricesDefinitionsService.h"
#include "runtime/ClassBuilder.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class ITimeService;
class IDefinitionsDatabase;
class IExtensionsModel;
class IPlayerModel;
class IShopStructure;
class ISpecialOfferModel;
class IStaticDataDatabase;
class IStationModel;

/// The player's shop prices: which prices sell an item, whether an item is on sale at all, and which prices the
/// player has not looked at yet. Only the owner "player" has a shop here.
class PricesDefinitionsService final : public IPricesDefinitionsService {
public:
    static void describe(ClassBuilder<PricesDefinitionsService>& c);

    Prices getPlayerPricesForDefinition(Definition* definition, Prices result = {}) override;
    /// Remembers its answers: a yes while that price holds, a no until the next price of the item opens.
    bool isDefinitionInShop(Definition* definition) override;
    /// Every price of the layout for the item, whether it holds now or not.
    Prices getPricesForDefinition(const std::string& objectTypeId, const std::string& definitionId,
                                  const std::string& owner) override;
    /// The prices of the valid special offers for the item that hold now.
    Prices getPricesForDefinitionSpecialOffer(const std::string& objectTypeId, const std::string& definitionId,
                                              const std::string& owner) override;
    Ref<PriceDefinition> getGemsPriceDefinition(const std::string& objectTypeId, const std::string& definitionId,
                                                const std::string& owner) override;
    Ref<PriceDefinition> getMaterialsPriceDefinition(const std::string& objectTypeId, const std::string& definitionId,
                                                     const std::string& owner) override;

    void addNewPrices(const std::vector<std::string>& priceIds) override;
    void addNewItemsFromLevelUp() override;
    int getNewItemsCountTotal() const override { return _allNewItemsTotal; }
    int getNewItemsCount(const std::string& priceId) const override;
    void clearNewItemsCounter(const std::string& priceId) override;
    bool isValid(const std::string& priceId) const override;

    /// Whether some sub-category of the player's layout lists the price.
    bool isPriceInShop(const std::string& priceId) const;
    void refreshTotalCount();

private:
    using PriceKey = std::pair<std::string, std::string>;
    /// A price that proved the item to be on sale, or else the moment at which to look again.
    struct InShopAnswer {
        Ref<PriceDefinition> price;
        double recheckAt = 0;
    };

    Ref<IShopStructure> shopStructure() const;
    /// The item's prices in table order, from an index made once.
    const Prices& pricesOf(const std::string& objectTypeId, const std::string& definitionId) const;
    void checkDefinitionAndOwner(const std::string& objectTypeId, const std::string& definitionId,
                                 const std::string& owner) const;
    void markNew(PriceDefinition* price);
    void announceCounter();

    Ref<IStaticDataDatabase> staticDataDatabase;
    Ref<ITimeService> timeService;
    Ref<IPlayerModel> playerModel;
    Ref<IExtensionsModel> extensionsModel;
    Ref<IDefinitionsDatabase> definitionsDatabase;
    Ref<IStationModel> stationModel;
    Ref<core::IApplicationContext> context;
    Ref<ISpecialOfferModel> specialOfferModel;

    std::map<std::string, Ref<PriceDefinition>> _allNewItems;
    int _allNewItemsTotal = 0;
    std::map<PriceKey, InShopAnswer> _isDefinitionInShopCacheMap;
    mutable std::map<PriceKey, Prices> _pricesByItem;
    /// The number of price records that the index was made from; the table only grows while it loads.
    mutable std::size_t _indexedPrices = 0;
};

} // namespace duzeva::game
