/*
 * Fills a decoration from its row on top of what all buildables share, and lets filters ask for
 * its theme.
 */
#include "game/definitions/DecorationDefinition.h"

#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/ValueNames.h"

#include <fmt/format.h>

namespace duzeva::game {

void DecorationDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    BuildableDefinition::initBy(row, parser);
    _themeId = parser.getValueString(row, ValueNames::THEME_ID);
    // The offsets and the price are fields inherited from the base. They are set after its
    // initBy(), so the values read here are the ones that stay.
    _offsetX = parser.getValueInt(row, ValueNames::OFFSET_X);
    _offsetY = parser.getValueInt(row, ValueNames::OFFSET_Y);
    _sellPrice = parser.getValueInt(row, ValueNames::SELL_PRICE);
}

Value DecorationDefinition::getFilterData(const std::string& name) const {
    if (name == "theme_id") {
        return _themeId;
    }
    return BuildableDefinition::getFilterData(name);
}

std::string DecorationDefinition::toString() const {
    return fmt::format("[DecorationDefinition id:{}]", id());
}

} // namespace duzeva::game
