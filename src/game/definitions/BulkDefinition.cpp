/*
 * Describes packs and the rows that say what is in them. BulkItemDefinition keeps ids and an
 * amount as the table gives them, while BulkDefinition holds a weak link to the item itself, set
 * through addBulkDefReference().
 */
#include "game/definitions/BulkDefinition.h"

#include "core/log/Logger.h"
#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/ValueNames.h"

namespace duzeva::game {
namespace {

core::ILogger& logger() {
    static const Ref<core::ILogger> instance = core::Logger::getLogger("BulkDefinition");
    return *instance;
}

} // namespace

void BulkDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _contentId = parser.getText(row, ValueNames::CONTENT_ID);
}

bool BulkDefinition::containsObjectType(const std::string& objectTypeId) const {
    // The local strong reference keeps the item alive during the comparison. An empty pack gives
    // false.
    const Ref<Definition> item = getBulkItem();
    return item && item->objectTypeId() == objectTypeId;
}

void BulkDefinition::addBulkDefReference(Definition* item, int amount) {
    if (getBulkItem()) {
        logger().warn("BulkDefinition with id {0} has multiple items!", {id()});
    }
    _bulkDef = item;
    // Stored even when the item is null, so hasBulkIdem() has to check the item as well as the
    // amount.
    _amount = amount;
}

void BulkItemDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _bulkId = parser.getText(row, ValueNames::BULK_ID);
    _objectType = parser.getText(row, ValueNames::OBJECT_DEF_TYPE);
    _objectDefId = parser.getText(row, ValueNames::OBJECT_DEF_ID);
    _amount = parser.getValueInt(row, ValueNames::AMOUNT);
}

} // namespace duzeva::game
