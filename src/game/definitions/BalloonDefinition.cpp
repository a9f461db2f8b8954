/*
 * Reads a balloon's lifetime factor and its pictures, which stay one comma-separated text here, so
 * splitting them is left to the caller.
 */
#include "game/definitions/BalloonDefinition.h"

#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/ValueNames.h"

namespace duzeva::game {

void BalloonDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _lifetimeCoefficient = parser.getValueFloat(row, "lifetime_coefficient");
    _contentId = parser.getText(row, ValueNames::CONTENT_ID);
}

} // namespace duzeva::game
