/*
 * Copies one table row into a parcel record and renders the five values as a line of text.
 */
#include "game/definitions/PackageDefinition.h"

#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/ValueNames.h"

#include <fmt/format.h>

namespace duzeva::game {

void PackageDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    // The base class reads its part of the row first. Every field below is then assigned anew, so
    // the defaults in the class hold only until this has run.
    Definition::initBy(row, parser);
    _targetType = parser.getText(row, ValueNames::TARGET_TYPE);
    _materialDefId = parser.getText(row, ValueNames::MATERIAL_DEF_ID);
    _materialAmount = parser.getValueInt(row, ValueNames::MATERIAL_AMOUNT);
    _isSpawningAllowed = parser.getValueBoolean(row, ValueNames::IS_SPAWNING_ALLOWED);
    _minLevel = parser.getValueInt(row, ValueNames::MIN_LEVEL);
}

// The id is not printed, so two parcels with equal fields give the same text.
std::string PackageDefinition::toString() const {
    return fmt::format(
        "[PackageDefinition targetType:{} materialDefId:{} materialAmount:{} isSpawningAllowed:{} minLevel:{}]",
        _targetType, _materialDefId, _materialAmount, _isSpawningAllowed, _minLevel);
}

} // namespace duzeva::game
