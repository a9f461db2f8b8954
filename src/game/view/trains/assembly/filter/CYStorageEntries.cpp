/*
 * Builds the storage list shown in the construction yard and works out what the shop button opens.
 * A panel first asks filterFor for the filter of its category, then hands it to build inside a
 * Selection; build screens the player's items, sorts them and passes them to the delegate with a
 * buy tile at the end. openShop takes the same category and index but turns them into ids. The
 * code keeps no state of its own: entries come from the delegate's pool and go back to the
 * delegate.
 */
#include "game/view/trains/assembly/filter/CYStorageEntries.h"

#include "core/util/Pool.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/ITrain.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/definitions/filter/CYConsts.h"
#include "game/definitions/filter/FilterItem.h"
#include "game/model/assembly/CYConditions.h"
#include "game/model/items/FiltersStructureCY.h"
#include "game/model/station/ExtensionModel.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/storage/StorageItemVO.h"
#include "game/model/storage/StorageVO.h"
#include "game/model/train/TrainCargoType.h"
#include "game/view/trains/assembly/CYStorageFilter.h"
#include "game/view/trains/assembly/ICYFilterStorageControllerDelegateZentile.h"
#include "game/view/trains/assembly/SmallStorageItemDTO.h"
#include "game/view/trains/assembly/StorageDTOComparator.h"
#include "game/view/trains/assembly/TrainSetFilter.h"
#include "runtime/Sort.h"

namespace duzeva::game {
namespace {

// A tier below 1 means no restriction, and anything but a locomotive passes. With tier 3 a
// locomotive of level 3 passes, while one of level 2 or without an era level is dropped.
bool passesTier(int tier, const Definition* definition) {
    const auto locomotive = as<LocomotiveDefinition>(definition);
    if (tier < 1 || !locomotive) {
        return true;
    }
    const auto eraLevel = locomotive->eraLevelDef();
    return eraLevel && eraLevel->level() == tier;
}

/// The first locomotive or wagon of the table, whose tile opens the shop.
Ref<Definition> buyTileDefinition(bool locomotives) {
    const auto definitions = StaticContext::getDefinitions();
    // Without a definitions database there is no tile, and build then sends the stored items
    // alone.
    if (!definitions) {
        return nullptr;
    }
    if (locomotives) {
        return definitions->get<LocomotiveDefinition>("1");
    }
    return definitions->get<WagonDefinition>("1");
}

} // namespace

// Replaces the whole list on each call. Items are screened in two stages: by definition first,
// which needs no entry, then by a filled entry for the checks that depend on the train's rail
// type, length and cargo.
void CYStorageEntries::build(ICYFilterStorageControllerDelegateZentile& cyView, const IStorageModel& storageModel,
                             const ITrain* train, const Selection& selection) {
    const bool locomotives = selection.categoryId == CYConsts::CAT_LOCOMOTIVES;
    const auto storage = storageModel.getStorage(ObjectType::PLAYER);
    // A missing storage counts as an empty one, so the buy tile is still offered.
    const StorageVO::Items items =
        storage ? storage->getItemsByType(locomotives ? ObjectType::LOCOMOTIVE : ObjectType::WAGON)
                : StorageVO::Items();
    const bool isPeople = CargoType::isPeopleTrain(train);
    const bool isCargo = CargoType::isCargoTrain(train);
    const auto extensions = CYConditions::extensionsModel ? CYConditions::getExtensionModel() : nullptr;
    // No train counts as zero wagons.
    const int wagons = train ? train->numWagons() : 0;

    cyView.resetStorageListData();
    const Ref<core::Pool> pool = cyView.getStorageListPool();
    std::vector<Ref<SmallStorageItemDTO>> entries;
    for (const auto& item : items) {
        Definition* definition = item->definition();
        // These checks come before a pool object is taken. A null filter rejects every item, which
        // leaves just the buy tile.
        if (!passesTier(selection.tier, definition) || !CYStorageFilter::checkItemEra(definition, extensions) ||
            !CYStorageFilter::isWagonTypeAllowedToShow(selection.categoryId, definition, train) || !selection.filter ||
            !selection.filter->matchDefinition(definition)) {
            continue;
        }
        const auto entry = pool->getObjectByClass<SmallStorageItemDTO>();
        entry->setup(definition);
        entry->amountInStorage = item->amountInStorage();
        entry->amountForGems = item->amountForGems();
        entry->excludeFromCapacity = item->excludeFromCapacity();
        entry->swapMode = selection.swapMode;
        // filterStorageItem judges the entry, so the entry has to be filled before this point. A
        // rejected one is handed back at once, as nothing else would refer to it.
        if (entry->amountInStorage < 1 ||
            !CYStorageFilter::filterStorageItem(selection.railType, wagons, isPeople, isCargo, entry)) {
            pool->returnObject(entry);
            continue;
        }
        entries.push_back(entry);
    }
    // A stable sort keeps items that compare equal in their storage order, so they do not change
    // places between refills.
    stableSort(entries, [](const Ref<SmallStorageItemDTO>& a, const Ref<SmallStorageItemDTO>& b) {
        return StorageDTOComparator::compare(a, b);
    });
    // Added after the sort, so the tile stays last whatever the comparator says.
    if (const auto definition = buyTileDefinition(locomotives)) {
        const auto buy = pool->getObjectByClass<SmallStorageItemDTO>();
        buy->setup(definition, true);
        buy->amountInStorage = 1;
        buy->amountForGems = 0;
        entries.push_back(buy);
    }
    cyView.setStorageListData(entries, selection.categoryUId);
}

// Has three outcomes: nullopt tells the caller to leave the list alone, an optional holding null
// asks for a list without stored items, and a filter asks for the matching items.
std::optional<Ref<FilterItem>> CYStorageEntries::filterFor(const IFiltersStructureCY& filters,
                                                           const std::optional<std::string>& category, int index,
                                                           const Ref<TrainSetDefinition>& trainSet) {
    // The set's wagons are matched by the train set itself, so index plays no part. Without a
    // known set there is nothing to match against, and the result is nullopt.
    if (category == CYConsts::CAT_WAGONS_SET) {
        if (!trainSet) {
            return std::nullopt;
        }
        return make<TrainSetFilter>(trainSet);
    }
    // With no category this yields an optional that holds null, not nullopt, so the caller still
    // builds.
    return category ? filters.getFilterById(*category, index) : nullptr;
}

// Without a category both ids are passed on as empty strings. The tier is handed over unchanged in
// each case.
void CYStorageEntries::openShop(ICYFilterStorageControllerDelegateZentile& cyView, const IFiltersStructureCY& filters,
                                const std::optional<std::string>& category, int filterIndex, int tier) {
    std::string setId = category.value_or("");
    const auto filter = category ? filters.getFilterById(setId, filterIndex) : nullptr;
    std::string filterId = filter ? filter->id() : std::string();
    // For the category of all wagons the train decides where the shop opens: the pair of ids
    // replaces both category and filter. Without a train the ids found above are kept.
    if (setId == CYConsts::CAT_ALL) {
        if (const auto train = cyView.getTrain()) {
            const auto ids = CYConditions::getCategoryFilterIdsOnShopClick(*train);
            setId = ids[0];
            filterId = ids[1];
        }
    }
    cyView.onShopTriggered(setId, filterId, tier);
}

} // namespace duzeva::game
