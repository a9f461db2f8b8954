#pragma once

#include "game/core/util/StringMap.h"
#include "game/model/storage/StorageItemVO.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace duzeva::game {

/// The items of one owner. An item stays listed when none of it is left.
class StorageVO final : public virtual Object {
public:
    using Items = std::vector<Ref<StorageItemVO>>;

    /// Throws when an item has no definition.
    static Ref<StorageVO> parseFromJSON(const Value& data, const IDefinitionsDatabase* definitionsDatabase);

    const std::string& ownerId() const { return _ownerId; }
    bool isPlayers() const;

    int capacity() const { return _capacity; }
    void setCapacity(int value) { _capacity = value; }
    /// Items that are in use, were bought with gems or cannot be sold take no room.
    int capacityUsed() const;
    /// The room left, never below 0: a storage may hold more than its capacity when the server grants it.
    int freeRoom() const;
    /// Adds to the room that is held for items which have left the storage only for now.
    void setUsedItemsOffset(int offset) { _usedItemsOffset += offset; }
    void clearUsedItemsOffset() { _usedItemsOffset = 0; }

    const Items& getAllItems() const { return _allItems; }
    Items getItemsByType(const std::string& objectType) const;
    /// Null when the owner has never had it.
    Ref<StorageItemVO> getItem(const std::string& objectType, const std::string& definitionId) const;

    /// Changes the total alone.
    Ref<StorageItemVO> registerItem(Definition* definition, int amount, int forGemsAmount);
    /// Changes the total and the amount in storage.
    Ref<StorageItemVO> addItem(Definition* definition, int amount, int forGemsAmount);

    /// Both return whether anything changed.
    bool changeNewItemsCounter(Definition* definition, int amount);
    bool clearNewItemsCounter(Definition* definition);
    int getNewItemsCount(Definition* definition) const;
    int getNewItemsCountTotal() const { return _allNewItemsTotal; }
    std::vector<Ref<Definition>> getNewItemsDefinitions() const { return _allNewItems.keys(); }

private:
    void insert(StorageItemVO* item);
    void refreshTotalCount();

    std::string _ownerId;
    int _capacity = 0;
    int _usedItemsOffset = 0;
    /// By object type, and then by definition id.
    std::map<std::string, StringMap<Ref<StorageItemVO>>> _items;
    Items _allItems;
    Items _locos;
    Items _wagons;
    OrderedMap<Ref<Definition>, int> _allNewItems;
    int _allNewItemsTotal = 0;
};

} // namespace duzeva::game
