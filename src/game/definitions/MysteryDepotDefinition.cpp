/*
 * Fills the mystery depots and their possible rewards from separate definition rows, which are
 * tied together only by the depot id in each reward row.
 */
#include "game/definitions/MysteryDepotDefinition.h"

#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/ValueNames.h"

namespace duzeva::game {

void MysteryDepotDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _thumbnailId = parser.getText(row, "pic_name");
}

// The depot and the rewarded object are kept as ids and not looked up here, so the rows can be
// read before the definitions they name. Amount and chance are taken without a range check.
void MysteryDepotContentDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _mysteryDepotId = parser.getText(row, ValueNames::MYSTERY_DEPOT_ID);
    _objectType = parser.getText(row, ValueNames::OBJECT_TYPE);
    _objectDefId = parser.getText(row, ValueNames::OBJECT_DEF_ID);
    _amount = parser.getValueInt(row, ValueNames::AMOUNT);
    _chance = parser.getValueInt(row, ValueNames::CHANCE);
    _rarityId = parser.getText(row, ValueNames::RARITY_ID);
    _rarityIconName = parser.getText(row, "rarity_icon_name");
    _rarityLocaKey = parser.getText(row, "rarity_loca_key");
    _orderId = parser.getValueInt(row, ValueNames::ORDER_ID);
}

} // namespace duzeva::game
