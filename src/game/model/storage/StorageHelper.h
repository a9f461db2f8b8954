#pragma once

#include "game/model/storage/StorageVO.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::ui {
class ListControl;
class ListProvider;
} // namespace duzeva::ui

namespace duzeva::game {

class BaseItemDTO;
class ExtensionVO;
class IDefinitionsDatabase;
class IGUIService;
class FilterItem;
class IStorageModel;
class StationVO;

/// A stored item with its definition: a storage's item, or an extension that its owner holds.
class StorageFilteredItem final : public virtual Object {
public:
    StorageFilteredItem(Ref<IStorageItemVO> storageItemVO, Ref<Definition> definition)
        : storageItemVO(std::move(storageItemVO)), definition(std::move(definition)) {}

    const Ref<IStorageItemVO> storageItemVO;
    /// Null for an extension without a definition.
    const Ref<Definition> definition;
};

/// Reads storages and builds the lists of owned items.
struct StorageHelper {
    using FilteredItems = std::vector<Ref<StorageFilteredItem>>;
    using DTOs = std::vector<Ref<BaseItemDTO>>;

    /// The watermark of an item that is new to the player, in the storage and in the shop alike.
    static constexpr const char* NEW_MARK = "new_mark";

    /// The storage's records of the definition, or of a pack's item; empty amounts too. Null without a definition.
    static std::optional<StorageItems> getStorageItems(const StorageVO* storage, const Definition* definition);
    /// Null when there is no such definition.
    static std::optional<StorageItems> getStorageItemsById(const StorageVO* storage, const std::string& objectTypeId,
                                                           const std::string& objectDefId);

    /// The items that lie in the storage, then every extension given.
    static FilteredItems getAllItemsForStorage(const StorageVO* storageVO,
                                               const std::vector<Ref<ExtensionVO>>& extensions);
    /// The items in the storage of those definitions.
    static FilteredItems getStorageItemsForDefs(const StorageVO* storageVO, const std::vector<Ref<Definition>>& defs);

    /// The items that a station lists under a filter: hidden ones, locomotives of another tier and extensions that
    /// the station has on already are left out. With a storage model, new items are marked.
    static DTOs createStorageDTOs(const FilteredItems& data, const StationVO* currentStationVO, int flagsCount,
                                  int maxFlags, int filterBySlots, const FilterItem* cfilter,
                                  const IStorageModel* storageModel);
    /// A flag can be used while the stations have room for one more.
    static void updateFlags(BaseItemDTO* dto, int flagsCount, int maxFlags);
    /// Everything in the storage: flags, then what can be sold, then the rest.
    static Ref<ui::ListProvider> getAllInList(const StorageVO* storageData, int flagsCount, int maxFlags,
                                              const IStorageModel* storageModel);

    /// Counts a row's item again and redraws it.
    static void refreshItemListData(ui::ListControl* list, const std::string& objectTypeId,
                                    const std::string& definitionId, const StorageVO* currentStorageVO, int flagsCount,
                                    int maxFlags);
    /// -1 when no row shows that item.
    static int getCurrentDataProviderDTOIndex(const ui::ListProvider* dataProvider, const std::string& objectTypeId,
                                              const std::string& definitionId);
    static void removeItemListData(ui::ListProvider* currentDataProvider, const std::string& objectTypeId,
                                   const std::string& definitionId);

    /// The room that `amount` of that object takes when it is stored as won, not as bought for gems: none for
    /// materials, whistles and anything else that is not kept in a storage, nor for what cannot be sold.
    static int roomTakenBy(const IDefinitionsDatabase& definitions, const std::string& objectTypeId,
                           const std::string& definitionId, int amount);
    /// Whether a reward of `amount` of that object fits in the player's storage, as it is stored: as won.
    static bool rewardFits(const IStorageModel& storageModel, const IDefinitionsDatabase& definitions,
                           const std::string& objectTypeId, const std::string& definitionId, int amount);
    /// Whether a mystery depot may draw what takes room in a storage: its draw is stored as won, whatever it cost.
    static bool depotDrawsIntoStorage(const IDefinitionsDatabase& definitions, const std::string& depotId);
    /// Tells the player under the title of a full storage why something waits for room; by default, that a reward
    /// waits where it was won.
    static void showNoRoom(IGUIService& guiService, const char* messageKey = "STORAGE_NO_ROOM_REWARD");

    /// Higher sell price first, then the higher numeric id.
    static int sellPriceSortFunction(const BaseItemDTO* a, const BaseItemDTO* b);
    /// By sell price alone.
    static int descendingLevelFunction(const BaseItemDTO* a, const BaseItemDTO* b);
    static int ascendingLevelFunction(const BaseItemDTO* a, const BaseItemDTO* b);
};

} // namespace duzeva::game
