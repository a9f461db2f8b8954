/*
 * Holds a list of items and a running amount that grow together through addBulkItem, while a price
 * set on the pack is passed on to its first item. An item added after the price was set does not
 * receive it, so the contents go in before the price.
 */
#include "game/model/items/BulkItemDTO.h"

#include "game/definitions/IMaterialsCollection.h"
#include "game/definitions/PriceDefinition.h"

namespace duzeva::game {

BulkItemDTO::BulkItemDTO(Definition* definition) : BaseItemDTO(definition) {
    setIsBulk(true);
}

void BulkItemDTO::setPriceDefinition(PriceDefinition* price) {
    BaseItemDTO::setPriceDefinition(price);
    // front() on an empty vector is undefined.
    if (!_realItemsDTOs.empty()) {
        _realItemsDTOs.front()->setPriceDefinition(price);
    }
}

void BulkItemDTO::addBulkItem(BaseItemDTO* item, int amount) {
    _realItemsDTOs.push_back(item);
    // Amounts add up across items: 3 of one and 5 of another give a list of 2 and a total of 8.
    _totalBulkAmount += amount;
}

bool BulkItemDTO::containsBaseItem(const std::string& objectTypeId, const std::string& definitionId) const {
    // One item must match both: a pack of wagon 12 holds neither wagon 99 nor building 12.
    for (const Ref<BaseItemDTO>& item : _realItemsDTOs) {
        if (item->objectTypeId() == objectTypeId && item->objectDefinitionId() == definitionId) {
            return true;
        }
    }
    return false;
}

Ref<BaseItemDTO> BulkItemDTO::getBulkItemAt(int index) const {
    if (index < 0 || index >= bulkItemsCount()) {
        return nullptr;
    }
    return _realItemsDTOs[index];
}

void BulkItemDTO::setBulkMaterialsSaved(IMaterialsCollection* value) {
    _bulkMaterialsSaved = value;
}

} // namespace duzeva::game
