/*
 * Reads a shared list of price ids from the JSON cell of its row.
 */
#include "game/definitions/ShopPricesDefinition.h"

#include "game/core/definitions/DefinitionParser.h"

namespace duzeva::game {

void ShopPricesDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _prices = parser.getJSONTexts(row, "prices");
}

} // namespace duzeva::game
