/*
 * Builds the rows of a shop list from price ids, brings their storage counts up to date later, and
 * computes how many copies of a row's item can be bought in one go. createPricesDTOs drops the
 * prices that do not apply and fills in what each remaining row shows. After a storage change,
 * storageUpdated has the rows counted again and passes the returned indices to the list control.
 * The two maximum methods narrow a count limit by limit, remembering which one holds it, and both
 * finish in affordable. Nothing is kept between calls except the injected services, so results
 * reflect the models at the time of the call.
 */
#include "game/model/shop/ShopHelperZentile.h"

#include "core/log/Logger.h"
#include "game/core/MaterialId.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/ExtensionDefinition2.h"
#include "game/definitions/IPricesDefinitionsService.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/PriceDefinition.h"
#include "game/model/items/BulkItemDTO.h"
#include "game/model/items/FlagItemDTO.h"
#include "game/model/items/ItemDTOFactoty.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/player/PlayerBonuses.h"
#include "game/model/settings/IGameConfigurationService.h"
#include "game/model/shop/ISpecialOfferModel.h"
#include "game/model/station/BuildableLimitGuard.h"
#include "game/model/station/ExtensionData.h"
#include "game/model/station/ExtensionsModel.h"
#include "game/model/station/IStationModel.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/storage/StorageHelper.h"
#include "runtime/Exception.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"

#include <cmath>
#include <limits>

namespace duzeva::game {
namespace {

constexpr const char* MIN_BUY_COUNT = "min_buy_count";
constexpr const char* MAX_BUY_COUNT = "max_buy_count";
// The largest int, held as a double, so that a count nothing has lowered still fits when
// wholeCount casts it.
constexpr double NO_LIMIT = std::numeric_limits<int>::max();

Ref<core::ILogger> logger() {
    return core::Logger::getLogger(classOf<ShopHelperZentile>());
}

// A player's row is matched against the PLAYER constant, not against its own ownerId.
bool isOwnedBy(const BaseItemDTO* dto, const std::string& storageId) {
    return dto->isPlayers() ? storageId == ObjectType::PLAYER : dto->ownerId() == storageId;
}

// A row without a price counts as level 0, so the sort functions accept it.
int levelOf(const BaseItemDTO* dto) {
    return dto->priceDefinition() ? dto->priceDefinition()->level() : 0;
}

// Rounds down and turns negatives into 0: 2.7 gives 2, and -2, from a limit of 3 with 5 already
// owned, gives 0. NaN also gives 0, because std::max keeps its first argument when the comparison
// fails.
int wholeCount(double count) {
    return std::max(0, static_cast<int>(std::floor(std::max(0.0, count))));
}

} // namespace

// The methods use these services without null checks, so a newly added service field needs its own
// inject line here.
void ShopHelperZentile::describe(ClassBuilder<ShopHelperZentile>& c) {
    c.path("duzeva.game.view.shop.ShopHelperZentile")
        .inject(&ShopHelperZentile::storageModel)
        .inject(&ShopHelperZentile::definitionsDatabase)
        .inject(&ShopHelperZentile::specialOfferModel)
        .inject(&ShopHelperZentile::extensionsModel)
        .inject(&ShopHelperZentile::stationModel)
        .inject(&ShopHelperZentile::timeService)
        .inject(&ShopHelperZentile::playerBonuses)
        .inject(&ShopHelperZentile::pricesDefinitionService)
        .inject(&ShopHelperZentile::gameConfig)
        .inject(&ShopHelperZentile::materialsModel);
}

ShopHelperZentile::DTOs ShopHelperZentile::createPricesDTOs(const std::string& ownerId, const std::string& stationUId,
                                                            int multiSlot, const std::vector<std::string>* prices,
                                                            const std::string& specialOfferId) {
    if (!prices) {
        logger()->error("prices is NULL");
        return {};
    }
    // Read once, so that all prices of the list are judged against the same moment.
    const double now = timeService->currentServerTime();
    const Ref<StorageVO> storage = storageModel->getStorage(ownerId);
    const bool isSpecialOffer = !specialOfferId.empty();
    // An offer id that is not valid still marks the rows as special offer, but their remaining
    // time then comes from the price.
    const bool offerIsValid = isSpecialOffer && specialOfferModel->isOfferValid(specialOfferId);
    DTOs dtos;
    for (const std::string& priceId : *prices) {
        // An unknown price id is skipped silently, whereas a known price whose item has no
        // definition throws below and no list is returned.
        if (!definitionsDatabase->hasDefinition(ObjectType::PRICE, priceId)) {
            continue;
        }
        const Ref<PriceDefinition> price = definitionsDatabase->get<PriceDefinition>(priceId);
        if (!price->isValid(now)) {
            continue;
        }
        const std::string& type = price->objectDefinitionType();
        const std::string& id = price->objectDefinitionId();
        if (!definitionsDatabase->hasDefinition(type, id)) {
            throw Exception("Definition for price not found! objectDefinitionType:" + type +
                            " objectDefinitionId:" + id);
        }
        const Ref<Definition> definition = definitionsDatabase->getDefinition(type, id);
        // Only locomotives are filtered by tier. With multiSlot 3, one of level 2 or one without
        // an era level is dropped, while other items pass.
        if (multiSlot >= 1 && definition->objectTypeId() == ObjectType::LOCOMOTIVE) {
            const Ref<EraLevelDefinition> eraLevel = cast<LocomotiveDefinition>(definition)->eraLevelDef();
            if (!eraLevel || eraLevel->level() != multiSlot) {
                continue;
            }
        }
        // An owner without a storage gets null records. Otherwise the pointer handed to the
        // factory refers to this local, which lives for one pass of the loop.
        const auto records = storage ? StorageHelper::getStorageItems(storage, definition) : std::nullopt;
        const Ref<BaseItemDTO> dto =
            ItemDTOFactoty::createDTO(definition, ownerId, records ? &*records : nullptr, price);
        if (pricesDefinitionService->getNewItemsCount(priceId) > 0) {
            dto->setWatermarkIcon(StorageHelper::NEW_MARK);
        }
        dto->setIsSpecialOffer(isSpecialOffer);
        // A valid offer's end takes precedence over the price's own: an offer ending at 1000 with
        // now at 400 leaves 600. If neither branch applies, no remaining time is set.
        if (offerIsValid) {
            dto->setRemainingTime(specialOfferModel->getOffer(specialOfferId)->endTime() - now);
        } else if (now < price->endTime()) {
            dto->setRemainingTime(price->endTime() - now);
        }
        // Extensions are added in this branch and always leave through the continue, so an
        // accepted one is not added twice and a rejected or unmapped one is not added at all.
        if (type == ObjectType::EXTENSION) {
            const Ref<ExtensionData> extension = ExtensionsModel::oldIdToNew(id);
            if (extension &&
                extensionsModel->extensionsFilter(extension, ownerId, stationModel->getStation(stationUId))) {
                // Runs after the new-item mark, so for a further station this icon is the last one
                // set.
                setStationWatermark(extension, dto);
                dtos.push_back(dto);
            }
            continue;
        }
        if (type == ObjectType::FLAG) {
            updateFlagsLimit(dto);
        }
        dtos.push_back(dto);
    }
    return dtos;
}

void ShopHelperZentile::storageUpdated(ui::ListControl* list, const std::string& storageId,
                                       const std::string& objectTypeId, const std::string& definitionId) {
    if (!list->dataProvider()) {
        return;
    }
    for (const int index : refreshStorageCounts(list->dataProvider(), storageId, objectTypeId, definitionId)) {
        list->updateData(true, index);
    }
}

std::vector<int> ShopHelperZentile::refreshStorageCounts(const ui::ListProvider* provider, const std::string& storageId,
                                                         const std::string& objectTypeId,
                                                         const std::string& definitionId) {
    const Ref<StorageVO> storage = storageModel->getStorage(storageId);
    std::vector<int> changed;
    for (int index = 0; index < provider->length(); ++index) {
        const auto dto = as<BaseItemDTO>(provider->getItemAt(index).object());
        // Another owner's storage says nothing about this row's counts.
        if (!dto || !isOwnedBy(dto, storageId)) {
            continue;
        }
        // Counts are renewed for all of the owner's rows, even those whose index is not returned.
        const auto records = StorageHelper::getStorageItems(storage, dto->definition());
        ItemDTOFactoty::updateStorageInfo(dto, records ? &*records : nullptr);
        if (dto->objectTypeId() == ObjectType::FLAG && objectTypeId == ObjectType::FLAG) {
            updateFlagsLimit(dto);
        } else if (dto->objectTypeId() == objectTypeId && dto->objectDefinitionId() == definitionId) {
            changed.push_back(index);
        } else if (const auto bulk = as<BulkItemDTO>(dto); bulk && bulk->containsBaseItem(objectTypeId, definitionId)) {
            // A bulk row has its own id, so it is matched by the items it contains.
            changed.push_back(index);
        }
    }
    return changed;
}

// Both numbers are independent of the row's own flag, so they are the same for all flag rows.
void ShopHelperZentile::updateFlagsLimit(BaseItemDTO* dto) {
    dto->setStationsFlagsLimitCount(stationModel->flagsCount());
    dto->setStationsFlagsLimit(playerBonuses->maxFlags());
}

double ShopHelperZentile::affordableCount(const std::string& owner, const PriceDefinition* price, double count) const {
    // Every material of the price limits the count, gems or not, and one that costs nothing does not.
    const Ref<IMaterialsCollection> owned = materialsModel->getMaterialCollection(owner);
    // The scarcest material decides. Owning 250 of one priced at 100 allows 2 copies, and 30 of
    // another priced at 30 lowers that to 1. Skipping zero amounts also avoids dividing by zero.
    for (const std::string& materialId : price->getMaterialIds()) {
        const double amount = price->getMaterialAmount(materialId);
        if (amount > 0) {
            count = std::min(std::floor(owned->getMaterialAmount(materialId) / amount), count);
        }
    }
    return count;
}

BuyMoreMaximum ShopHelperZentile::affordable(const std::string& owner, const PriceDefinition* price, double count,
                                             BuyMoreLimit limit) const {
    // Materials is reported only if money lowers the count: with 5 allowed and 3 affordable the
    // result is 3 and Materials, with 5 affordable the earlier limit stays.
    const double paid = affordableCount(owner, price, count);
    return {wholeCount(paid), paid < count ? BuyMoreLimit::Materials : limit};
}

BuyMoreMaximum ShopHelperZentile::buyMoreMaximum(const std::string& owner, const BaseItemDTO* dto) {
    const PriceDefinition* price = dto->priceDefinition();
    if (!price) {
        return {};
    }
    const double minimum = gameConfig->getPropertyNumber(ModuleName::SHOP, MIN_BUY_COUNT);
    const double maximum = gameConfig->getPropertyNumber(ModuleName::SHOP, MAX_BUY_COUNT);
    const Ref<StorageVO> storage = storageModel->getStorage(owner);
    const double freeStorage = storage->freeRoom();
    const int limit = dto->limitStorage();
    // Compares the shop's minimum with the whole limit, not with what is left of it: minimum 5 and
    // limit 5 give 0 even when none is owned. A limit of 0 means unlimited, and a NaN minimum
    // never stops here.
    if (limit != 0 && minimum >= limit) {
        return {0, BuyMoreLimit::Item};
    }
    double count = std::isnan(maximum) ? NO_LIMIT : maximum;
    BuyMoreLimit holding = BuyMoreLimit::Shop;
    // With a maximum of 10, a limit of 8 and 3 owned, 5 remain and Item becomes the holding limit.
    if (limit != 0 && limit - dto->amountTotal() < count) {
        count = limit - dto->amountTotal();
        holding = BuyMoreLimit::Item;
    }
    // Free storage is ignored when the price includes a gem or event material.
    if (!materialsModel->hasGemOrEventMaterial(price->getMaterialIds()) && freeStorage < count) {
        count = freeStorage;
        holding = BuyMoreLimit::Storage;
    }
    return affordable(owner, price, count, holding);
}

// Neither the shop's configured maximum nor the free storage is consulted. With a limit of 10 and
// 4 owned, 6 remain; 2 free places lower that to 2, and money for one copy gives 1 with Materials.
BuyMoreMaximum ShopHelperZentile::flagBuyMoreMaximum(const std::string& owner, const FlagItemDTO* dto) {
    const PriceDefinition* price = dto->priceDefinition();
    if (!price) {
        return {};
    }
    double count = NO_LIMIT;
    BuyMoreLimit holding = BuyMoreLimit::FlagPlaces;
    if (dto->limitStorage() != 0 && dto->limitStorage() - dto->amountTotal() < count) {
        count = dto->limitStorage() - dto->amountTotal();
        holding = BuyMoreLimit::Item;
    }
    const double places = BuildableLimitGuard::canPlaceFlagCount(stationModel, dto->flagDefinition());
    if (places < count) {
        count = places;
        holding = BuyMoreLimit::FlagPlaces;
    }
    return affordable(owner, price, count, holding);
}

// A three-way result, not a less-than predicate: levels 3 and 5 give 1, which puts the 5 first,
// and equal levels give 0.
int ShopHelperZentile::descendingLevelFunction(const BaseItemDTO* a, const BaseItemDTO* b) {
    const int levelA = levelOf(a);
    const int levelB = levelOf(b);
    return levelA < levelB ? 1 : (levelA > levelB ? -1 : 0);
}

int ShopHelperZentile::ascendingLevelFunction(const BaseItemDTO* a, const BaseItemDTO* b) {
    return -descendingLevelFunction(a, b);
}

// Index 2 gives the icon "station_2"; an index of 1 or lower leaves the present icon alone.
void ShopHelperZentile::setStationWatermark(const ExtensionData* extDefinition, BaseItemDTO* dto) {
    const int stationIndex = extDefinition->def()->stationIndex();
    if (stationIndex > 1) {
        dto->setWatermarkIcon(STATION_WATERMARK + std::to_string(stationIndex));
    }
}

} // namespace duzeva::game
