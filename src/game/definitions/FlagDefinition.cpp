/*
 * Reads a flag's own numbers on top of what every buildable record has, and writes them out as
 * text.
 */
#include "game/definitions/FlagDefinition.h"

#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/ValueNames.h"
#include "runtime/Number.h"

#include <fmt/format.h>

namespace duzeva::game {

void FlagDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    // Runs first, so that the sell price set below is the one that stays.
    BuildableDefinition::initBy(row, parser);
    _lifeTime = parser.getValueInt(row, ValueNames::LIFE_TIME);
    _placeXp = parser.getValueInt(row, "place_xp");
    _flagUpkeep = parser.getValueInt(row, "flag_upkeep");
    _incomeIncrease = parser.getValueInt(row, "income_increase");
    _capacityIncrease = parser.getValueInt(row, "capacity_increase");
    // This member is inherited, not declared in FlagDefinition, so the base's users see the value
    // read here.
    _sellPrice = parser.getValueInt(row, ValueNames::SELL_PRICE);
}

// Leaves out the id, so two flags with equal numbers give the same text.
std::string FlagDefinition::toString() const {
    return fmt::format(
        "[FlagDefinition sellPrice:{} lifeTime:{} placeXp:{} flagUpkeep:{} incomeIncrease:{} capacityIncrease:{}]",
        numberToText(_sellPrice), _lifeTime, _placeXp, _flagUpkeep, _incomeIncrease, _capacityIncrease);
}

} // namespace duzeva::game
