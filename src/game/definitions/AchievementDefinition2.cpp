/*
 * Reads the list of achievement group ids from a JSON column, after the base class has read its
 * part.
 */
#include "game/definitions/AchievementDefinition2.h"

#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/ValueNames.h"

namespace duzeva::game {

void AchievementDefinition2::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _achievements = parser.getJSONTexts(row, ValueNames::ACHIEVEMENTS);
}

} // namespace duzeva::game
