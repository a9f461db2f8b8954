/*
 * Copies a to-do task's group, level, texts and progress figures from a table row, keeping the
 * group as an id.
 */
#include "game/definitions/TodoTaskDefinition.h"

#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/ValueNames.h"

namespace duzeva::game {

void TodoTaskDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _groupId = parser.getText(row, "group_id");
    // Parsed as signed and then cast, so -1 would wrap round to 4294967295.
    _level = static_cast<std::uint32_t>(parser.getValueInt(row, ValueNames::LEVEL));
    _locaTitle = parser.getText(row, "loca_title");
    _locaDesc = parser.getText(row, "loca_desc");
    _difficulty = parser.getValueInt(row, "difficulty");
    _inactiveProgress = parser.getValueInt(row, "inactive_progress");
}

} // namespace duzeva::game
