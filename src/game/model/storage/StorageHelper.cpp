/*
 * Turns storage records into the cards that lists show, and works out whether gained items still
 * fit. Records are first gathered into `StorageFilteredItem`s, with a station's extensions beside
 * the stored items, and `createStorageDTOs` then drops what the station can't use and builds a
 * card for each of the rest. `getAllInList` skips those station tests and returns a sorted
 * provider instead. Later changes find a card by type and id, and refresh or remove just that row.
 * Nothing is kept between calls: storage, station and flag counts come from the caller, while some
 * lookups of definitions and texts go through `StaticContext`.
 */
#include "game/model/storage/StorageHelper.h"

#include "core/util/ReflectUtil.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/BulkDefinition.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/ExtensionDefinition2.h"
#include "game/definitions/ISellableDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/MysteryDepotDefinition.h"
#include "game/definitions/filter/FilterItem.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/items/ItemDTOFactoty.h"
#include "game/model/station/ExtensionVO.h"
#include "game/model/station/StationExtensionType.h"
#include "game/model/station/StationType.h"
#include "game/model/station/StationVO.h"
#include "game/model/storage/IStorageModel.h"
#include "runtime/Sort.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"

#include <algorithm>
#include <cmath>

namespace duzeva::game {
namespace {

// Doesn't check the index, so callers pass one below the provider's length. The result can be null
// for a row that isn't a `BaseItemDTO`.
Ref<BaseItemDTO> dtoAt(const ui::ListProvider* provider, int index) {
    return as<BaseItemDTO>(provider->getItemAt(index).object());
}

/// The id as a number; NaN, which compares as neither, for an id that is not one.
double numericId(const BaseItemDTO* dto) {
    return core::ReflectUtil::stringToFloat(dto->objectDefinitionId());
}

// Puts the larger value first: 50 against 20 gives -1, 20 against 50 gives 1. With NaN on either
// side both tests fail, so the pair counts as a tie.
int compareDescending(double a, double b) {
    if (a > b) {
        return -1;
    }
    if (a < b) {
        return 1;
    }
    return 0;
}

// The count is asked of the player's storage, whatever owner the card was made for. Without a
// model the card simply stays unmarked.
void markNew(BaseItemDTO* dto, const IStorageModel* storageModel) {
    if (storageModel && storageModel->getNewItemsCount(ObjectType::PLAYER, dto->definition()) > 0) {
        dto->setWatermarkIcon(StorageHelper::NEW_MARK);
    }
}

/// A look that the station has on already is not offered again.
bool isStationsOwnLook(const ExtensionDefinition2* extension, const StationVO* station) {
    if (!extension) {
        return false;
    }
    // Extensions that don't set a day part, theme or weather have no kind here, and so never count
    // as a look the station already has.
    const auto kind = parseFromExtension(extension);
    if (!kind) {
        return false;
    }
    // Value 1 is the id of the look that the extension would set, which is why it is compared with
    // the station's current id of the same kind.
    const std::string value = extension->getValue(1).value_or("");
    switch (*kind) {
    case StationExtensionType::DAY_PART:
        return value == station->dayPartId();
    case StationExtensionType::THEME:
        return value == station->themeDefinitionId();
    case StationExtensionType::WEATHER:
        return value == station->weatherId();
    }
    return false;
}

bool passesStationTests(const StorageFilteredItem& item, const StationVO* station, int filterBySlots,
                        const FilterItem* cfilter) {
    const Definition* definition = item.definition;
    // With a filter set, an item without a definition fails, since there is nothing to match.
    // Without a filter this test lets everything through.
    if (cfilter && (!definition || !cfilter->matchDefinition(definition))) {
        return false;
    }
    if (item.storageItemVO->isHidden()) {
        return false;
    }
    const std::string type = item.storageItemVO->objectType();
    // Zero or less turns the level test off, and types other than locomotives are never held to
    // it. With 3, a locomotive of era level 3 stays, those of level 2 or 4 go, and so does one
    // without an era level.
    if (filterBySlots > 0 && type == ObjectType::LOCOMOTIVE) {
        const auto locomotive = as<LocomotiveDefinition>(definition);
        const Ref<EraLevelDefinition> eraLevel = locomotive ? locomotive->eraLevelDef() : nullptr;
        if (!eraLevel || eraLevel->level() != filterBySlots) {
            return false;
        }
    }
    if (type == ObjectType::EXTENSION) {
        if (isStationsOwnLook(as<ExtensionDefinition2>(definition), station)) {
            return false;
        }
        // A contractor's station is offered no extensions at all, not even a look that differs
        // from its present one.
        if (station->stationType() == StationType::CONTRACTOR) {
            return false;
        }
    }
    return true;
}

} // namespace

// No value means there was no definition to look up; an empty list means the definition is known
// but the storage has no record of it. A bulk definition is replaced by the item it contains, and
// one without such an item gives the empty list. Amounts aren't checked, so a record with nothing
// left in storage is returned too.
std::optional<StorageItems> StorageHelper::getStorageItems(const StorageVO* storage, const Definition* definition) {
    if (!definition) {
        return std::nullopt;
    }
    std::vector<Ref<Definition>> lookups;
    if (const auto bulk = as<BulkDefinition>(definition)) {
        if (bulk->hasBulkIdem()) {
            lookups.push_back(bulk->getBulkItem());
        }
    } else {
        // The cast is only there because `Ref<Definition>` holds a non-const pointer; the lookup
        // reads the type and id and changes nothing.
        lookups.push_back(const_cast<Definition*>(definition));
    }
    StorageItems items;
    for (const Ref<Definition>& lookup : lookups) {
        if (const Ref<StorageItemVO> item = storage->getItem(lookup->objectTypeId(), lookup->id())) {
            items.push_back(item);
        }
    }
    return items;
}

std::optional<StorageItems> StorageHelper::getStorageItemsById(const StorageVO* storage,
                                                               const std::string& objectTypeId,
                                                               const std::string& objectDefId) {
    const Ref<IDefinitionsDatabase> definitions = StaticContext::getDefinitions();
    // Asked before `getDefinition`, so that an unknown id ends as "no value" here.
    if (!definitions->hasDefinition(objectTypeId, objectDefId)) {
        return std::nullopt;
    }
    return getStorageItems(storage, definitions->getDefinition(objectTypeId, objectDefId));
}

// Stored items come first, and only those with an amount in storage; the extensions follow without
// any such test.
StorageHelper::FilteredItems StorageHelper::getAllItemsForStorage(const StorageVO* storageVO,
                                                                  const std::vector<Ref<ExtensionVO>>& extensions) {
    FilteredItems items;
    for (const Ref<StorageItemVO>& item : storageVO->getAllItems()) {
        if (item->amountInStorage() > 0) {
            items.push_back(make<StorageFilteredItem>(item, item->definition()));
        }
    }
    const Ref<IDefinitionsDatabase> definitions = StaticContext::getDefinitions();
    for (const Ref<ExtensionVO>& extension : extensions) {
        Ref<Definition> definition;
        // An extension whose definition is unknown is still added, with a null definition, and
        // `createStorageDTOs` leaves it out later. The lookup uses `EXTENSION2`, whereas
        // `passesStationTests` compares the record's own type with `EXTENSION`.
        if (definitions->hasDefinition(ObjectType::EXTENSION2, extension->definitionId())) {
            definition =
                as<ExtensionDefinition2>(definitions->getDefinition(ObjectType::EXTENSION2, extension->definitionId()));
        }
        items.push_back(make<StorageFilteredItem>(extension, definition));
    }
    return items;
}

// The result follows the order of the storage, not that of `defs`. An empty `defs` gives an empty
// result, not an unfiltered one.
StorageHelper::FilteredItems StorageHelper::getStorageItemsForDefs(const StorageVO* storageVO,
                                                                   const std::vector<Ref<Definition>>& defs) {
    FilteredItems items;
    for (const Ref<StorageItemVO>& item : storageVO->getAllItems()) {
        if (item->amountInStorage() > 0 && std::ranges::find(defs, item->definition()) != defs.end()) {
            items.push_back(make<StorageFilteredItem>(item, item->definition()));
        }
    }
    return items;
}

StorageHelper::DTOs StorageHelper::createStorageDTOs(const FilteredItems& data, const StationVO* currentStationVO,
                                                     int flagsCount, int maxFlags, int filterBySlots,
                                                     const FilterItem* cfilter, const IStorageModel* storageModel) {
    // Only the player's own station maps to the fixed player id; for every other type the
    // contractor id names the owner.
    const std::string owner = currentStationVO->stationType() == StationType::PLAYER ? std::string(ObjectType::PLAYER)
                                                                                     : currentStationVO->contractorId();
    DTOs dtos;
    for (const Ref<StorageFilteredItem>& item : data) {
        // An item without a definition has no card to show.
        if (!item->definition || !passesStationTests(*item, currentStationVO, filterBySlots, cfilter)) {
            continue;
        }
        const StorageItems records = {item->storageItemVO};
        const Ref<BaseItemDTO> dto = ItemDTOFactoty::createDTO(item->definition, owner, &records, nullptr);
        markNew(dto, storageModel);
        updateFlags(dto, flagsCount, maxFlags);
        dtos.push_back(dto);
    }
    return dtos;
}

// A flag can be used only while the count is below the limit: 2 of 3 allows it, 3 of 3 doesn't.
// Cards of other types keep whatever usability they had.
void StorageHelper::updateFlags(BaseItemDTO* dto, int flagsCount, int maxFlags) {
    if (dto->objectTypeId() != ObjectType::FLAG) {
        return;
    }
    dto->setStationsFlagsLimitCount(flagsCount);
    dto->setStationsFlagsLimit(maxFlags);
    dto->setCanUse(flagsCount < maxFlags);
}

// Flags lead the list, then other sellable items, then the rest. Flags priced 10 and 40 with a
// building priced 90 come out as 40, 10, 90, because price only orders items within a group. The
// last group isn't sorted and keeps the storage's order.
Ref<ui::ListProvider> StorageHelper::getAllInList(const StorageVO* storageData, int flagsCount, int maxFlags,
                                                  const IStorageModel* storageModel) {
    DTOs flags;
    DTOs sellable;
    DTOs others;
    for (const Ref<StorageItemVO>& item : storageData->getAllItems()) {
        if (item->amountInStorage() <= 0) {
            continue;
        }
        const StorageItems records = {item};
        const Ref<BaseItemDTO> dto =
            ItemDTOFactoty::createDTO(item->definition(), storageData->ownerId(), &records, nullptr);
        markNew(dto, storageModel);
        updateFlags(dto, flagsCount, maxFlags);
        // Tested before `isSellable`, so a sellable flag still lands among the flags.
        if (dto->objectTypeId() == ObjectType::FLAG) {
            flags.push_back(dto);
        } else if (dto->isSellable()) {
            sellable.push_back(dto);
        } else {
            others.push_back(dto);
        }
    }
    const auto bySellPrice = [](const Ref<BaseItemDTO>& a, const Ref<BaseItemDTO>& b) {
        return sellPriceSortFunction(a, b);
    };
    // The sort is stable, so cards that tie on both price and id stay in storage order.
    stableSort(flags, bySellPrice);
    stableSort(sellable, bySellPrice);
    flags.insert(flags.end(), sellable.begin(), sellable.end());
    flags.insert(flags.end(), others.begin(), others.end());
    return ui::ListProvider::createFrom(std::move(flags));
}

// Updates the existing card in place and redraws only its row. A row whose amount has dropped to
// nothing stays in the list until `removeItemListData` takes it out.
void StorageHelper::refreshItemListData(ui::ListControl* list, const std::string& objectTypeId,
                                        const std::string& definitionId, const StorageVO* currentStorageVO,
                                        int flagsCount, int maxFlags) {
    const Ref<ui::ListProvider> provider = list->dataProvider();
    // A list that has not been filled yet has no row to refresh.
    if (!provider) {
        return;
    }
    const int index = getCurrentDataProviderDTOIndex(provider, objectTypeId, definitionId);
    if (index < 0) {
        return;
    }
    const Ref<BaseItemDTO> dto = dtoAt(provider, index);
    const auto records = getStorageItemsById(currentStorageVO, objectTypeId, definitionId);
    // Null is passed when the definition is unknown, an empty list when it is known but not
    // stored.
    ItemDTOFactoty::updateStorageInfo(dto, records ? &*records : nullptr);
    updateFlags(dto, flagsCount, maxFlags);
    list->updateData(true, index);
}

// Gives the first match, or -1 when there is none. Rows that hold no card are skipped.
int StorageHelper::getCurrentDataProviderDTOIndex(const ui::ListProvider* dataProvider, const std::string& objectTypeId,
                                                  const std::string& definitionId) {
    for (int index = 0; index < dataProvider->length(); ++index) {
        const Ref<BaseItemDTO> dto = dtoAt(dataProvider, index);
        if (dto && dto->objectTypeId() == objectTypeId && dto->objectDefinitionId() == definitionId) {
            return index;
        }
    }
    return -1;
}

// A missing row is ignored, but the provider itself must exist, unlike in `refreshItemListData`,
// which accepts a list without one.
void StorageHelper::removeItemListData(ui::ListProvider* currentDataProvider, const std::string& objectTypeId,
                                       const std::string& definitionId) {
    const int index = getCurrentDataProviderDTOIndex(currentDataProvider, objectTypeId, definitionId);
    if (index >= 0) {
        currentDataProvider->removeItemAt(index);
    }
}

int StorageHelper::sellPriceSortFunction(const BaseItemDTO* a, const BaseItemDTO* b) {
    if (const int byPrice = compareDescending(a->sellPrice(), b->sellPrice()); byPrice != 0) {
        return byPrice;
    }
    // Equal prices fall back to the higher id, compared as a number: 10 comes before 9, which a
    // descending text comparison would reverse.
    return compareDescending(numericId(a), numericId(b));
}

// Compares sell prices, and leaves equal prices as a tie instead of going on to the id.
int StorageHelper::descendingLevelFunction(const BaseItemDTO* a, const BaseItemDTO* b) {
    return compareDescending(a->sellPrice(), b->sellPrice());
}

// Negating the result swaps the order and keeps ties at 0: 20 against 50 gives -1, so the cheaper
// card comes first.
int StorageHelper::ascendingLevelFunction(const BaseItemDTO* a, const BaseItemDTO* b) {
    return -compareDescending(a->sellPrice(), b->sellPrice());
}

// Counts one place per piece for the five stored types, and 0 for other types or an unknown
// definition.
int StorageHelper::roomTakenBy(const IDefinitionsDatabase& definitions, const std::string& objectTypeId,
                               const std::string& definitionId, int amount) {
    const bool stored = objectTypeId == ObjectType::BUILDING || objectTypeId == ObjectType::DECORATION ||
                        objectTypeId == ObjectType::FLAG || objectTypeId == ObjectType::LOCOMOTIVE ||
                        objectTypeId == ObjectType::WAGON;
    if (!stored || !definitions.hasDefinition(objectTypeId, definitionId)) {
        return 0;
    }
    const auto sellable = as<ISellableDefinition>(definitions.getDefinition(objectTypeId, definitionId));
    // Only a definition that says it isn't sellable takes no room; one without the sellable
    // interface still counts. A negative amount becomes 0, so 3 wagons take 3 places and -3 take
    // none.
    return sellable && !sellable->isSellable() ? 0 : std::max(0, amount);
}

bool StorageHelper::rewardFits(const IStorageModel& storageModel, const IDefinitionsDatabase& definitions,
                               const std::string& objectTypeId, const std::string& definitionId, int amount) {
    const int taken = roomTakenBy(definitions, objectTypeId, definitionId, amount);
    // A reward that takes no room fits even in a full storage, which isn't consulted then.
    // Otherwise an exact fit is enough: 4 pieces fit into 4 free places, but not into 3.
    return taken == 0 || taken <= storageModel.getStorage(ObjectType::PLAYER)->freeRoom();
}

// True as soon as one possible content of the depot would take room, so it tells what a draw may
// bring, not what it will. Free room plays no part, and a depot without content rows gives false.
bool StorageHelper::depotDrawsIntoStorage(const IDefinitionsDatabase& definitions, const std::string& depotId) {
    return std::ranges::any_of(definitions.getAll<MysteryDepotContentDefinition>(), [&](const auto& row) {
        return row->mysteryDepotId() == depotId &&
               roomTakenBy(definitions, row->objectType(), row->objectDefId(), row->amount()) > 0;
    });
}

// `messageKey` is a localization key, not finished text. The second text is the same for every
// call.
void StorageHelper::showNoRoom(IGUIService& guiService, const char* messageKey) {
    const Ref<ILocalization> texts = StaticContext::getLocalization();
    guiService.showNewDialog(DialogId::ALERT,
                             AlertData::createWarning(texts->getString(messageKey), texts->getString("STM05")));
}

} // namespace duzeva::game
