/*
 * Fills one extension record from a definition row, then gives it out to filters and as text. The
 * base reader runs first, the row's columns are copied into members, and after that the record is
 * only read.
 */
#include "game/definitions/ExtensionDefinition.h"

#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/ValueNames.h"

#include <fmt/format.h>

namespace duzeva::game {

void ExtensionDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _extensionName = parser.getText(row, ValueNames::EXTENSION_NAME);
    _level = parser.getValueInt(row, ValueNames::EXTENSION_LEVEL);
    _value = parser.getText(row, ValueNames::VALUE);
    _finalValue = parser.getText(row, "final_value");
    _stationIndex = parser.getValueInt(row, ValueNames::STATION_INDEX);
    _type = parser.getText(row, ValueNames::TYPE);
    _thumbnailId = parser.getText(row, ValueNames::THUMB);
    _descriptionLokaKey = parser.getText(row, ValueNames::DESCRIPTION_LOKA_KEY);
    // The member is an optional, so a row without a subcategory stays distinct from one that has a
    // text here.
    _subcategoryInFilter = parser.getValueString(row, "subcategory_in_filter");
}

// Answers for the single name that this class adds and hands every other name to the base, so the
// filters that the base knows keep working.
Value ExtensionDefinition::getFilterData(const std::string& name) const {
    if (name == "subcategory_in_filter") {
        return _subcategoryInFilter;
    }
    return Definition::getFilterData(name);
}

std::string ExtensionDefinition::toString() const {
    return fmt::format("[ExtensionDefinition extensionName:{} id:{} level:{} type:{} value:{} stationIndex:{}]",
                       _extensionName, id(), _level, _type, _value, _stationIndex);
}

} // namespace duzeva::game
