#pragma once

#include "game/model/shop/BuyMoreMaximum.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Object.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::ui {
class ListControl;
class ListProvider;
} // namespace duzeva::ui

namespace duzeva::game {

class ITimeService;
class BaseItemDTO;
class ExtensionData;
class FlagItemDTO;
class IDefinitionsDatabase;
class IExtensionsModel;
class IGameConfigurationService;
class IMaterialsModel;
class IPricesDefinitionsService;
class ISpecialOfferModel;
class IStationModel;
class IStorageModel;
class PlayerBonuses;
class PriceDefinition;

/// Turns the shop's price lists into item view models, keeps them in step with the storage, and works out how many
/// of an item may be bought at once.
class ShopHelperZentile final : public virtual Object {
public:
    using DTOs = std::vector<Ref<BaseItemDTO>>;

    static constexpr const char* STATION_WATERMARK = "station_";

    static void describe(ClassBuilder<ShopHelperZentile>& c);

    /// In the order given, less the prices that do not hold now, locomotives of another tier than `multiSlot` (0
    /// for all), and extensions that the station cannot take. Null `prices` is logged and gives none.
    DTOs createPricesDTOs(const std::string& ownerId, const std::string& stationUId, int multiSlot,
                          const std::vector<std::string>* prices, const std::string& specialOfferId = {});
    /// Counts every row of the owner's list again, and redraws those that show the item that changed.
    void storageUpdated(ui::ListControl* list, const std::string& storageId, const std::string& objectTypeId,
                        const std::string& definitionId);
    /// The part of `storageUpdated` that needs no list control: counts the rows again and gives those to redraw.
    std::vector<int> refreshStorageCounts(const ui::ListProvider* provider, const std::string& storageId,
                                          const std::string& objectTypeId, const std::string& definitionId);
    void updateFlagsLimit(BaseItemDTO* dto);

    /// How many copies may be bought at once: within the price's limit, the shop's maximum, the free storage and
    /// what the owner can pay.
    int getBuyMoreMax(const std::string& owner, const BaseItemDTO* dto) { return buyMoreMaximum(owner, dto).count; }
    /// The same for a flag, within the free flag places in place of the storage.
    int getFlagBuyMoreMax(const std::string& owner, const FlagItemDTO* dto) {
        return flagBuyMoreMaximum(owner, dto).count;
    }
    /// `getBuyMoreMax`, with the limit that holds it; of limits that hold it alike, the first in the order above.
    BuyMoreMaximum buyMoreMaximum(const std::string& owner, const BaseItemDTO* dto);
    /// `getFlagBuyMoreMax`, with the limit that holds it.
    BuyMoreMaximum flagBuyMoreMaximum(const std::string& owner, const FlagItemDTO* dto);

    /// By the price's level: higher first, or lower first.
    static int descendingLevelFunction(const BaseItemDTO* a, const BaseItemDTO* b);
    static int ascendingLevelFunction(const BaseItemDTO* a, const BaseItemDTO* b);
    /// Marks an extension that belongs to a further station.
    static void setStationWatermark(const ExtensionData* extDefinition, BaseItemDTO* dto);

private:
    /// Limits `count` to the copies of the price that the owner can pay for.
    double affordableCount(const std::string& owner, const PriceDefinition* price, double count) const;
    /// Lowers the count to the owner's means and gives the whole result.
    BuyMoreMaximum affordable(const std::string& owner, const PriceDefinition* price, double count,
                              BuyMoreLimit limit) const;

    Ref<IStorageModel> storageModel;
    Ref<IDefinitionsDatabase> definitionsDatabase;
    Ref<ISpecialOfferModel> specialOfferModel;
    Ref<IExtensionsModel> extensionsModel;
    Ref<IStationModel> stationModel;
    Ref<ITimeService> timeService;
    Ref<PlayerBonuses> playerBonuses;
    Ref<IPricesDefinitionsService> pricesDefinitionService;
    Ref<IGameConfigurationService> gameConfig;
    Ref<IMaterialsModel> materialsModel;
};

} // namespace duzeva::game
