/*
 * Reads a to-do group from its row and decides by its type whether its tasks may be thrown away.
 */
#include "game/definitions/TodoGroupDefinition.h"

#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/ValueNames.h"

#include <algorithm>

namespace duzeva::game {

void TodoGroupDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _type = static_cast<std::uint32_t>(parser.getValueInt(row, ValueNames::TYPE));
    _weight = parser.getValueInt(row, "weight");
    _size = static_cast<std::uint32_t>(parser.getValueInt(row, "size"));
}

bool TodoGroupDefinition::isThrowable() const {
    // The list holds texts, so the number is converted first: type 2 is found and gives false,
    // type 3 is not found and gives true.
    return std::ranges::find(NON_THROWABLE_GROUP_TYPES, std::to_string(_type)) == NON_THROWABLE_GROUP_TYPES.end();
}

} // namespace duzeva::game
