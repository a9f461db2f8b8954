/*
 * Makes and adjusts the record of how many copies of one definition an owner holds. Reading a
 * record looks up the definition first, so data without a known definition ends in an exception
 * and no item is made. The counts then pass to the factory, which can also be called directly.
 */
#include "game/model/storage/StorageItemVO.h"

#include "core/util/ReflectUtil.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "runtime/Exception.h"

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

Ref<Definition> StorageItemVO::requireDefinition(const std::string& objectTypeId, const std::string& definitionId,
                                                 const IDefinitionsDatabase* definitionsDatabase) {
    const auto definition = definitionsDatabase->getDefinition(objectTypeId, definitionId);
    if (!definition) {
        throw Exception(
            fmt::format("No storage item definition! objectTypeId: {}, defId: {}", objectTypeId, definitionId));
    }
    return definition;
}

Ref<StorageItemVO> StorageItemVO::parseFromJSON(const std::string& objectTypeId, const Value& data,
                                                const IDefinitionsDatabase* definitionsDatabase) {
    const auto definition =
        requireDefinition(objectTypeId, ReflectUtil::getTextField(data, DEF_ID), definitionsDatabase);
    const int inStorage = ReflectUtil::getIntField(data, COUNT_IN_STORAGE);
    const int total = ReflectUtil::getIntField(data, COUNT_TOTAL);
    const int forGems = ReflectUtil::getIntField(data, COUNT_FOR_GEMS);
    return createItem(definition, total, inStorage, forGems);
}

// All three counts are plain ints, with the total before the amount in storage, so a call that
// swaps them still compiles. They are stored as given.
Ref<StorageItemVO> StorageItemVO::createItem(Definition* definition, int amountTotal, int amountInStorage,
                                             int amountForGems) {
    const auto item = make<StorageItemVO>(definition);
    item->_amountTotal = amountTotal;
    item->_amountInStorage = amountInStorage;
    item->_amountForGems = amountForGems;
    return item;
}

// After this call the copies for gems do not exceed the total: with 3 of 5 for gems, a total of 2
// leaves 2 for gems, while a total of 8 leaves 3. The amount in storage keeps its value.
void StorageItemVO::setAmountTotal(int value) {
    _amountTotal = value;
    _amountForGems = std::min(_amountForGems, value);
}

std::string StorageItemVO::toString() const {
    return fmt::format("[StorageItemVO objectType:{} definitionId:{} amount:{} amountInStorage:{} amountForGems:{}]",
                       objectType(), definitionId(), _amountTotal, _amountInStorage, _amountForGems);
}

} // namespace duzeva::game
