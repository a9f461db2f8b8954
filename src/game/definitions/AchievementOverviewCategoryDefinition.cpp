/*
 * Fills one line of the achievements overview from its row, with the column names written out here
 * instead of taken from ValueNames.
 */
#include "game/definitions/AchievementOverviewCategoryDefinition.h"

#include "game/core/definitions/DefinitionParser.h"

namespace duzeva::game {

void AchievementOverviewCategoryDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _categoryId = parser.getText(row, "category_id");
    _loca = parser.getText(row, "loca");
    _icon = parser.getText(row, "icon");
    _highlighted = parser.getValueBoolean(row, "highlighted");
    _title = parser.getText(row, "title");
    // Only stored here; nothing in this class puts the lines in order.
    _sort = parser.getValueInt(row, "sort");
}

} // namespace duzeva::game
