/*
 * Reads a chest's row, which adds only a content id to what the base definition reads.
 */
#include "game/definitions/ChestDefinition.h"

#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/ValueNames.h"

namespace duzeva::game {

void ChestDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _contentId = parser.getText(row, ValueNames::CONTENT_ID);
}

} // namespace duzeva::game
