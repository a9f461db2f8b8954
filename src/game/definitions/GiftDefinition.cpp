/*
 * Reads a gift's row: its day, whether it is enabled, and what it gives and how many.
 */
#include "game/definitions/GiftDefinition.h"

#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/ValueNames.h"

#include <fmt/format.h>

namespace duzeva::game {

void GiftDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _day = parser.getValueInt(row, ValueNames::DAY);
    // The type and the id belong together: they name the given record, which is not looked up
    // here.
    _objectDefinitionType = parser.getText(row, ValueNames::OBJECT_DEF_TYPE);
    _objectDefinitionId = parser.getText(row, ValueNames::OBJECT_DEF_ID);
    _isEnabled = parser.getValueBoolean(row, ValueNames::IS_ENABLED);
    _amount = parser.getValueInt(row, ValueNames::AMOUNT);
}

// Each value is quoted, so an empty type or id still shows up as '' in the text.
std::string GiftDefinition::toString() const {
    return fmt::format("[GiftDefinition id:'{}' objectDefinitionType:'{}' objectDefinitionId:'{}' amount:'{}' day:'{}' "
                       "isEnabled:'{}']",
                       id(), _objectDefinitionType, _objectDefinitionId, _amount, _day, _isEnabled);
}

} // namespace duzeva::game
