/*
 * Holds the storages in a map by id, filled from data and then changed item by item. The methods
 * differ in which count they move: the register methods deal with what is owned, while use and
 * return move copies between the storage and their place of use. Data has to be read before items
 * are changed, as looking up an id that is not in the map throws.
 */
#pragma once

#include "game/model/storage/IStorageModel.h"
#include "runtime/ClassBuilder.h"

#include <map>

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

/// The client's copy of the storages. The commands that change it tell the server themselves.
class StorageModel final : public IStorageModel {
public:
    static void describe(ClassBuilder<StorageModel>& c);

    void initialize(const Value& initializeData) override;
    void updateStorageData(const Value& data) override;

    // The result is the object that the model itself holds, so a change made on it directly shows
    // in the model but sends no event.
    Ref<StorageVO> getStorage(const std::string& storageId) const override;
    Ref<StorageItemVO> getStorageItem(const std::string& storageId, const std::string& objectTypeId,
                                      const std::string& definitionId) const override;

    void addItem(const std::string& storageId, const std::string& objectTypeId, const std::string& definitionId,
                 int amount, int forGemsAmount = 0, bool ignoreAddingToNotification = false) override;
    // The definition is read for its type and id when the event is made, so it must not be null.
    void removeItem(const std::string& storageId, Definition* definition, int amount) override;
    void addItemToRegister(const std::string& storageId, Definition* definition, int amount,
                           int forGemsAmount = 0) override;
    void removeItemFromRegister(const std::string& storageId, const std::string& objectTypeId,
                                const std::string& definitionId, int amount) override;
    void useItem(const std::string& storageId, const std::string& objectTypeId, const std::string& definitionId,
                 int amount) override;
    void returnItem(const std::string& storageId, const std::string& objectTypeId, const std::string& definitionId,
                    int amount) override;

    void clearNewItemsCounter(const std::string& storageId, Definition* definition) override;
    int getNewItemsCount(const std::string& storageId, Definition* definition) const override;
    int getNewItemsCountTotal(const std::string& storageId) const override;
    std::vector<Ref<Definition>> getNewItemsDefinitions(const std::string& storageId) const override;

    // The two offset calls change the storage without an event, while the capacity call announces
    // the whole storage.
    void setUsedItemsOffset(const std::string& storageId, int offset) override;
    void clearUsedItemsOffset(const std::string& storageId) override;
    void incrementStorageCapacity(const std::string& storageId, int value) override;

private:
    void readStorage(const Value& data, const std::string& storageId);
    void announceStorage(const std::string& storageId);
    void announceItem(const char* eventType, const std::string& storageId, const Definition* definition, int amount);

    // Both are filled by injection, which describe sets up, and reading data relies on them.
    Ref<core::IApplicationContext> _context;
    Ref<IDefinitionsDatabase> _definitionsDatabase;
    std::map<std::string, Ref<StorageVO>> _storages;
};

} // namespace duzeva::game
