/*
 * Keeps the storages by id and passes changes on as events. Incoming data replaces whole storages,
 * while the item methods look up a storage, change its counts and then dispatch STORAGE_UPDATED
 * with the item and an amount. Adding to and removing from the player's storage can also move a
 * counter of new items, which has an event of its own. The checks made here throw before anything
 * is changed, so no event goes out for a refused call.
 */
#include "game/model/storage/StorageModel.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/net/AbstractError.h"
#include "core/util/ReflectUtil.h"
#include "game/core/LoggerKeys.h"
#include "game/core/ObjectType.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/model/storage/StorageEvents.h"

namespace duzeva::game {
namespace {

[[noreturn]] void fail(const std::string& message) {
    throw core::ThrownError(core::AbstractError::m(message));
}

/// The error carries the id of the log entry, by which support finds the details.
[[noreturn]] void failFatally(std::string_view message, core::LogParams params) {
    const auto logger = core::Logger::getLogger(classOf<StorageModel>(), LoggerKeys::MODELS_LOG);
    throw core::ThrownError(logger->fatal(message, params));
}

// `least` is 0 for addItem, which therefore accepts an addition of nothing, and 1 for the removing
// and registering methods.
void requireAmount(int amount, int least) {
    if (amount < least) {
        fail(fmt::format("Amount must be positive number! amount:{}", amount));
    }
}

bool isPlayers(const std::string& storageId) {
    return storageId == ObjectType::PLAYER;
}

} // namespace

void StorageModel::describe(ClassBuilder<StorageModel>& c) {
    c.path("duzeva.game.model.storage.StorageModel")
        .inject(&StorageModel::_context)
        .inject(&StorageModel::_definitionsDatabase);
}

// Storages held before are dropped, and no event goes out, unlike in updateStorageData.
void StorageModel::initialize(const Value& initializeData) {
    _storages.clear();
    for (const std::string& storageId : core::ReflectUtil::getFields(initializeData)) {
        readStorage(initializeData, storageId);
    }
}

// Storages that the data does not name stay as they are. Each one is announced before the next is
// read, so when the first event is dispatched, a later storage still has its old counts.
void StorageModel::updateStorageData(const Value& data) {
    for (const std::string& storageId : core::ReflectUtil::getFields(data)) {
        readStorage(data, storageId);
        announceStorage(storageId);
    }
}

void StorageModel::readStorage(const Value& data, const std::string& storageId) {
    const Value record = core::ReflectUtil::getObjectField(data, storageId);
    // A new object takes the place of the old one, so a Ref kept from an earlier getStorage goes
    // on showing the old counts. Parsing comes first: if it throws, the old entry stays.
    _storages.insert_or_assign(storageId, StorageVO::parseFromJSON(record, _definitionsDatabase));
}

// An unknown id throws instead of giving null, so the methods here use the result unchecked. An
// item that is looked up may be null and has to be tested.
Ref<StorageVO> StorageModel::getStorage(const std::string& storageId) const {
    const auto storage = _storages.find(storageId);
    if (storage == _storages.end()) {
        fail("Storage not exist! storageId:" + storageId);
    }
    return storage->second;
}

Ref<StorageItemVO> StorageModel::getStorageItem(const std::string& storageId, const std::string& objectTypeId,
                                                const std::string& definitionId) const {
    return getStorage(storageId)->getItem(objectTypeId, definitionId);
}

void StorageModel::addItem(const std::string& storageId, const std::string& objectTypeId,
                           const std::string& definitionId, int amount, int forGemsAmount,
                           bool ignoreAddingToNotification) {
    requireAmount(amount, 0);
    if (forGemsAmount < 0) {
        fail(fmt::format("forGemsAmount must be positive number! forGemsAmount:{}", forGemsAmount));
    }
    const auto storage = getStorage(storageId);
    const auto definition = StorageItemVO::requireDefinition(objectTypeId, definitionId, _definitionsDatabase);
    storage->addItem(definition, amount, forGemsAmount);
    announceItem(StorageModelEvent::STORAGE_UPDATED, storageId, definition, amount);

    // New items are counted for the player's storage alone, and the caller can switch that off for
    // a single addition.
    if (isPlayers(storageId) && !ignoreAddingToNotification) {
        storage->changeNewItemsCounter(definition, amount);
        announceItem(StorageModelEvent::STORAGE_NEW_ITEM_COUNTER_UPDATED, storageId, definition, amount);
    }
}

void StorageModel::removeItem(const std::string& storageId, Definition* definition, int amount) {
    requireAmount(amount, 1);
    const auto storage = getStorage(storageId);
    // Removal is an addition with the sign turned: for 3 copies the storage gets -3, yet the
    // events carry 3. Amounts below 1 were refused above, so this cannot add copies.
    storage->addItem(definition, -amount, 0);
    announceItem(StorageModelEvent::STORAGE_UPDATED, storageId, definition, amount);

    if (isPlayers(storageId)) {
        storage->changeNewItemsCounter(definition, -amount);
        announceItem(StorageModelEvent::STORAGE_NEW_ITEM_COUNTER_UPDATED, storageId, definition, amount);
    }
}

// Unlike addItem, this leaves the counter of new items alone and refuses an amount of 0.
void StorageModel::addItemToRegister(const std::string& storageId, Definition* definition, int amount,
                                     int forGemsAmount) {
    requireAmount(amount, 1);
    getStorage(storageId)->registerItem(definition, amount, forGemsAmount);
    announceItem(StorageModelEvent::STORAGE_UPDATED, storageId, definition, amount);
}

void StorageModel::removeItemFromRegister(const std::string& storageId, const std::string& objectTypeId,
                                          const std::string& definitionId, int amount) {
    requireAmount(amount, 1);
    const auto item = getStorageItem(storageId, objectTypeId, definitionId);
    if (!item) {
        fail("Storage item can't found.");
    }
    // The setter also caps the copies for gems: with 5 in total, 4 of them for gems, removing 2
    // leaves 3 and 3. The amount in storage is not touched.
    item->setAmountTotal(item->amountTotal() - amount);
    announceItem(StorageModelEvent::STORAGE_UPDATED, storageId, item->definition(), amount);
}

// Takes copies out of the storage to be used. The total stays, as it counts those in use too.
void StorageModel::useItem(const std::string& storageId, const std::string& objectTypeId,
                           const std::string& definitionId, int amount) {
    const auto item = getStorageItem(storageId, objectTypeId, definitionId);
    if (!item) {
        failFatally("Can't found storageItem storageId:{0} typeId:{1} definitionId:{2}",
                    {storageId, objectTypeId, definitionId});
    }
    // Worked out and checked before it is written: with 3 in storage, using 2 leaves 1, while
    // using 4 gives -1 and throws with the count still at 3.
    const int inStorage = item->amountInStorage() - amount;
    if (inStorage < 0) {
        failFatally("New storage value is negative! storageId:{0} storageItem:{1} add/remove:{2}",
                    {storageId, item->toString(), amount});
    }
    item->setAmountInStorage(inStorage);
    // The amount is negated here, so using 2 announces -2; removeItem announces a positive amount.
    announceItem(StorageModelEvent::STORAGE_UPDATED, storageId, item->definition(), -amount);
}

void StorageModel::returnItem(const std::string& storageId, const std::string& objectTypeId,
                              const std::string& definitionId, int amount) {
    const auto item = getStorageItem(storageId, objectTypeId, definitionId);
    if (!item) {
        fail(fmt::format("Can't found storageItem storageId:{} typeId:{} definitionId:{}", storageId, objectTypeId,
                         definitionId));
    }
    // A negative amount is let in and takes copies out: -2 with 1 in storage gives -1 and throws.
    const int inStorage = item->amountInStorage() + amount;
    if (inStorage < 0) {
        fail(fmt::format("New storage value is negative! storageId:{} storageItem:{} operation:{}", storageId,
                         item->toString(), amount));
    }
    item->setAmountInStorage(inStorage);
    announceItem(StorageModelEvent::STORAGE_UPDATED, storageId, item->definition(), amount);
}

void StorageModel::clearNewItemsCounter(const std::string& storageId, Definition* definition) {
    // For a storage other than the player's the test ends before the lookup, so even an unknown id
    // does not throw. The event goes out only when the storage returns true.
    if (isPlayers(storageId) && getStorage(storageId)->clearNewItemsCounter(definition)) {
        announceItem(StorageModelEvent::STORAGE_NEW_ITEM_COUNTER_UPDATED, storageId, definition, 0);
    }
}

int StorageModel::getNewItemsCount(const std::string& storageId, Definition* definition) const {
    return isPlayers(storageId) ? getStorage(storageId)->getNewItemsCount(definition) : 0;
}

int StorageModel::getNewItemsCountTotal(const std::string& storageId) const {
    return isPlayers(storageId) ? getStorage(storageId)->getNewItemsCountTotal() : 0;
}

std::vector<Ref<Definition>> StorageModel::getNewItemsDefinitions(const std::string& storageId) const {
    if (!isPlayers(storageId)) {
        return {};
    }
    return getStorage(storageId)->getNewItemsDefinitions();
}

void StorageModel::setUsedItemsOffset(const std::string& storageId, int offset) {
    getStorage(storageId)->setUsedItemsOffset(offset);
}

void StorageModel::clearUsedItemsOffset(const std::string& storageId) {
    getStorage(storageId)->clearUsedItemsOffset();
}

void StorageModel::incrementStorageCapacity(const std::string& storageId, int value) {
    const auto storage = getStorage(storageId);
    // The value is added to the capacity, not put in its place: 50 and 10 make 60.
    storage->setCapacity(storage->capacity() + value);
    announceStorage(storageId);
}

void StorageModel::announceStorage(const std::string& storageId) {
    _context->dispatch(make<StorageModelEvent>(StorageModelEvent::STORAGE_UPDATED, storageId));
}

void StorageModel::announceItem(const char* eventType, const std::string& storageId, const Definition* definition,
                                int amount) {
    _context->dispatch(
        make<StorageModelEvent>(eventType, storageId, definition->objectTypeId(), definition->id(), amount));
}

} // namespace duzeva::game
