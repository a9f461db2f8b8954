#pragma once

#include "game/model/storage/StorageVO.h"

#include <string>
#include <vector>

namespace duzeva::game {

/// The storage of every owner: "player", or a contractor's id. Changes are announced as `StorageModelEvent`s. A call
/// with a wrong amount, or for a storage or item that does not exist, throws and changes nothing.
class IStorageModel : public virtual Object {
public:
    virtual void initialize(const Value& initializeData) = 0;
    /// Replaces the storages that the data names, so a `StorageVO` that was fetched before goes stale.
    virtual void updateStorageData(const Value& data) = 0;

    virtual Ref<StorageVO> getStorage(const std::string& storageId) const = 0;
    /// Null when the storage has no such item.
    virtual Ref<StorageItemVO> getStorageItem(const std::string& storageId, const std::string& objectTypeId,
                                              const std::string& definitionId) const = 0;

    /// Gains items into the storage, where the player's show as new.
    virtual void addItem(const std::string& storageId, const std::string& objectTypeId, const std::string& definitionId,
                         int amount, int forGemsAmount = 0, bool ignoreAddingToNotification = false) = 0;
    virtual void removeItem(const std::string& storageId, Definition* definition, int amount) = 0;

    /// Gains or loses items that are in use, and never lie in the storage.
    virtual void addItemToRegister(const std::string& storageId, Definition* definition, int amount,
                                   int forGemsAmount = 0) = 0;
    virtual void removeItemFromRegister(const std::string& storageId, const std::string& objectTypeId,
                                        const std::string& definitionId, int amount) = 0;

    /// Takes items out for use, or puts them back.
    virtual void useItem(const std::string& storageId, const std::string& objectTypeId, const std::string& definitionId,
                         int amount) = 0;
    virtual void returnItem(const std::string& storageId, const std::string& objectTypeId,
                            const std::string& definitionId, int amount) = 0;

    // Only the player's storage has new items.
    virtual void clearNewItemsCounter(const std::string& storageId, Definition* definition) = 0;
    virtual int getNewItemsCount(const std::string& storageId, Definition* definition) const = 0;
    virtual int getNewItemsCountTotal(const std::string& storageId) const = 0;
    virtual std::vector<Ref<Definition>> getNewItemsDefinitions(const std::string& storageId) const = 0;

    /// Adds to the room that is held for the parts in the construction yard.
    virtual void setUsedItemsOffset(const std::string& storageId, int offset) = 0;
    virtual void clearUsedItemsOffset(const std::string& storageId) = 0;
    virtual void incrementStorageCapacity(const std::string& storageId, int value) = 0;
};

} // namespace duzeva::game
