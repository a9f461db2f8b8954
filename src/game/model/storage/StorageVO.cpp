/*
 * Builds an owner's stock from server data and keeps the counts of items, used room and new items.
 * Parsing and registering both file items through insert, which puts the same item object into the
 * lookup by type and id, the full list and, for locomotives and wagons, a list of their own. A
 * change to an item's amounts therefore shows in whichever list it is read from. New-item counters
 * are kept apart from the amounts, and their total is recomputed after each change.
 */
#include "game/model/storage/StorageVO.h"

#include "core/util/ReflectUtil.h"
#include "game/core/ObjectType.h"
#include "game/definitions/ISellableDefinition.h"

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

Ref<StorageVO> StorageVO::parseFromJSON(const Value& data, const IDefinitionsDatabase* definitionsDatabase) {
    const auto storage = make<StorageVO>();
    storage->_ownerId = ReflectUtil::getTextField(data, "owner_id");
    storage->_capacity = ReflectUtil::getIntField(data, "capacity");
    for (const std::string& objectTypeId : ReflectUtil::getFields(data)) {
        const Value& items = data[objectTypeId];
        // Items sit in maps or lists named after their object type; plain values such as the owner
        // id and the capacity are passed over here.
        if (!items.isMap() && !items.isList()) {
            continue;
        }
        for (const std::string& key : ReflectUtil::getFields(items)) {
            const Value item = ReflectUtil::getField(items, key);
            storage->insert(StorageItemVO::parseFromJSON(objectTypeId, item, definitionsDatabase));
        }
    }
    return storage;
}

void StorageVO::insert(StorageItemVO* item) {
    const std::string objectType = item->objectType();
    _items[objectType].set(item->definitionId(), item);
    if (objectType == ObjectType::LOCOMOTIVE) {
        _locos.emplace_back(item);
    } else if (objectType == ObjectType::WAGON) {
        _wagons.emplace_back(item);
    }
    // The lists only append, so inserting a second item for the same definition would make
    // capacityUsed count both. That is why registerItem looks the item up before it creates one.
    _allItems.emplace_back(item);

    if (const auto sellable = as<ISellableDefinition>(item->definition())) {
        item->setExcludeFromCapacity(!sellable->isSellable());
    }
}

bool StorageVO::isPlayers() const {
    return _ownerId == ObjectType::PLAYER;
}

int StorageVO::capacityUsed() const {
    int used = _usedItemsOffset;
    // An item with 5 in storage, 2 of them for gems, takes 3. With 1 in storage and 2 for gems it
    // takes 0, not -1, which would make room for other items.
    for (const auto& item : _allItems) {
        if (!item->excludeFromCapacity()) {
            used += std::max(0, item->amountInStorage() - item->amountForGems());
        }
    }
    return used;
}

int StorageVO::freeRoom() const {
    return std::max(0, _capacity - capacityUsed());
}

StorageVO::Items StorageVO::getItemsByType(const std::string& objectType) const {
    if (objectType == ObjectType::LOCOMOTIVE) {
        return _locos;
    }
    if (objectType == ObjectType::WAGON) {
        return _wagons;
    }
    const auto items = _items.find(objectType);
    return items == _items.end() ? Items() : items->second.getValues();
}

Ref<StorageItemVO> StorageVO::getItem(const std::string& objectType, const std::string& definitionId) const {
    const auto items = _items.find(objectType);
    return items == _items.end() ? nullptr : items->second.get(definitionId);
}

Ref<StorageItemVO> StorageVO::registerItem(Definition* definition, int amount, int forGemsAmount) {
    auto item = getItem(definition->objectTypeId(), definition->id());
    if (!item) {
        item = StorageItemVO::createItem(definition);
        insert(item);
    }
    // A negative amount lowers the total, while the gem count can only grow here.
    item->setAmountTotal(item->amountTotal() + amount);
    if (forGemsAmount > 0) {
        item->setAmountForGems(item->amountForGems() + forGemsAmount);
    }
    return item;
}

Ref<StorageItemVO> StorageVO::addItem(Definition* definition, int amount, int forGemsAmount) {
    const auto item = registerItem(definition, amount, forGemsAmount);
    item->setAmountInStorage(item->amountInStorage() + amount);
    return item;
}

bool StorageVO::changeNewItemsCounter(Definition* definition, int amount) {
    const int count = getNewItemsCount(definition) + amount;
    // A counter of 2 changed by -2 is removed rather than kept at 0, so getNewItemsDefinitions
    // does not list it.
    if (count < 1) {
        return clearNewItemsCounter(definition);
    }
    _allNewItems.set(definition, count);
    refreshTotalCount();
    return true;
}

bool StorageVO::clearNewItemsCounter(Definition* definition) {
    const bool hadCount = _allNewItems.remove(definition);
    refreshTotalCount();
    return hadCount;
}

int StorageVO::getNewItemsCount(Definition* definition) const {
    return _allNewItems.get(definition);
}

void StorageVO::refreshTotalCount() {
    _allNewItemsTotal = 0;
    for (const auto& [definition, count] : _allNewItems) {
        _allNewItemsTotal += count;
    }
}

} // namespace duzeva::game
