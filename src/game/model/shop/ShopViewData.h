#pragma once

#include "game/model/gui/IViewData.h"
#include "game/model/shop/BuyMoreMaximum.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace duzeva::ui {
class ListProvider;
} // namespace duzeva::ui

namespace duzeva::game {

class BaseItemDTO;
class Definition;
class IMaterialsCollection;
class IMaterialsModel;
class IPricesDefinitionsService;
class IShopStructure;
class PriceDefinition;

/// What the shop opens with.
class ShopViewConfig final : public IViewData {
public:
    ShopViewConfig(std::string stationUId, Ref<IShopStructure> shopStructure)
        : stationUId(std::move(stationUId)), shopStructure(std::move(shopStructure)) {}

    /// Whose shop it is: the player's or a contractor's.
    std::string ownerId() const;
    /// The search bar's category icons for the owner, read anew each time.
    Ref<ui::ListProvider> searchFilterData() const;

    std::string stationUId;
    /// The layout to show.
    Ref<IShopStructure> shopStructure;
    /// The collection and sub-category to open on, in place of those that the filter bar remembers.
    std::optional<std::array<int, 2>> forcedIndexCategories;
    /// When given, these price ids are listed in place of any category.
    std::optional<std::vector<std::string>> forcedPrices;
    /// The locomotive tier to select. A negative one leaves the filter as it is.
    int forcedSlotsFilter = -1;
    bool closeAfterBuy = false;
    bool isOpenedFromCY = false;
};

/// The expense that the player is asked to confirm.
class BuyForGemsConfirmDTO final : public IViewData {
public:
    BuyForGemsConfirmDTO(std::string materialId, double amount) : materialId(std::move(materialId)), amount(amount) {}

    std::string materialId;
    double amount;
};

/// Asks how many of an item the player wants to buy.
class BuyMoreDialogViewData final : public IViewData {
public:
    BuyMoreDialogViewData(Ref<Definition> itemDefinition, int maxCount, Ref<PriceDefinition> priceDef,
                          BuyMoreLimit limit = BuyMoreLimit::None)
        : itemDefinition(std::move(itemDefinition)), maxCount(maxCount), priceDef(std::move(priceDef)), limit(limit) {}

    int stepValue() const { return 1; }

    Ref<Definition> itemDefinition;
    int maxCount;
    /// The price of one.
    Ref<PriceDefinition> priceDef;
    /// The amount chosen. The dialog writes it before it answers "yes".
    int resultValue = 0;
    /// What holds `maxCount` where it is, which the dialog tells the player.
    BuyMoreLimit limit;
};

/// Offers a larger storage when the present one is full. Either price may be null.
class BuyAdditionalDialogDTO final : public IViewData {
public:
    BuyAdditionalDialogDTO(Ref<PriceDefinition> gemsPriceData, Ref<PriceDefinition> materialPriceData,
                           Ref<IMaterialsCollection> materialsMissing, Ref<IMaterialsCollection> ownerMaterials,
                           int playerLevel)
        : gemsPriceData(std::move(gemsPriceData)),
          materialPriceData(std::move(materialPriceData)),
          materialsMissing(std::move(materialsMissing)),
          ownerMaterials(std::move(ownerMaterials)),
          playerLevel(playerLevel) {}

    /// The prices are those of the player's shop, whoever the owner is. The owner only decides whose materials count.
    static Ref<BuyAdditionalDialogDTO> create(const std::string& ownerId, const Definition* objectDef,
                                              IPricesDefinitionsService* pricesService,
                                              const IMaterialsModel* materialsModel, int playerLevel);

    /// Empty when there is no such price.
    std::string gemsPriceId() const;
    std::string materialPriceId() const;

    Ref<PriceDefinition> gemsPriceData;
    Ref<PriceDefinition> materialPriceData;
    /// What the owner lacks for the price in materials, or null.
    Ref<IMaterialsCollection> materialsMissing;
    Ref<IMaterialsCollection> ownerMaterials;
    int playerLevel;
    /// The price chosen. The dialog writes it before it answers "yes".
    std::string resultPriceId;
};

/// All that a mystery depot may hold.
class MysteryDepotPreviewDTO final : public IViewData {
public:
    MysteryDepotPreviewDTO(std::string nameLocalized, std::vector<Ref<BaseItemDTO>> items)
        : nameLocalized(std::move(nameLocalized)), items(std::move(items)) {}

    std::string nameLocalized;
    std::vector<Ref<BaseItemDTO>> items;
};

/// What the player found in a mystery depot.
class MysteryDepotRewardDTO final : public IViewData {
public:
    MysteryDepotRewardDTO(std::string mysteryDepotDefId, std::vector<Ref<BaseItemDTO>> rewards, double timestamp)
        : mysteryDepotDefId(std::move(mysteryDepotDefId)), rewards(std::move(rewards)), timestamp(timestamp) {}

    std::string mysteryDepotDefId;
    /// In the order in which they are revealed.
    std::vector<Ref<BaseItemDTO>> rewards;
    /// The server's time stamp of the purchase.
    double timestamp;
};

} // namespace duzeva::game
