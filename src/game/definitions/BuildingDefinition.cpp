/*
 * Reads a building's row on top of the shared buildable fields, and offers its theme and special
 * ability to filters and texts. The base initBy() does not read offsets, content width or sell
 * price, so they are read here.
 */
#include "game/definitions/BuildingDefinition.h"

#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/ValueNames.h"

#include <fmt/format.h>

#include <map>

namespace duzeva::game {

void BuildingDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    BuildableDefinition::initBy(row, parser);
    _generatingPeoplePerHour = parser.getValueInt(row, ValueNames::GENERATING_PEOPLE_PER_HOUR);
    // Read with getValueString() because the theme is optional, while the special ability is a
    // plain string that is empty when there is none.
    _themeId = parser.getValueString(row, ValueNames::THEME_ID);
    _specialAbility = parser.getText(row, ValueNames::SPECIAL_ABILITY);
    _specialValue = parser.getValueInt(row, ValueNames::SPECIAL_VALUE);
    _offsetX = parser.getValueInt(row, ValueNames::OFFSET_X);
    _offsetY = parser.getValueInt(row, ValueNames::OFFSET_Y);
    _contentWidth = parser.getValueInt(row, ValueNames::CONTENT_WIDTH);
    _sellPrice = parser.getValueFloat(row, ValueNames::SELL_PRICE);
}

Value BuildingDefinition::getFilterData(const std::string& name) const {
    if (name == "theme_id") {
        return _themeId;
    }
    // Answered with the number 1 or 0. Names that are not handled here go on to the base class.
    if (name == "has_special_ability") {
        return hasSpecialAbility() ? 1 : 0;
    }
    return BuildableDefinition::getFilterData(name);
}

std::string BuildingDefinition::toString() const {
    return fmt::format("[BuildingDefinition id:{} width:{}]", id(), width());
}

// Looks the ability up in a table built on the first call: "max_people" gives "TTST27". find()
// adds no entry for an unknown ability, which therefore gives an empty text even though
// hasSpecialAbility() is true. A new ability needs a line here to get its description.
std::string BuildingDefinition::specialAbilityLoca() const {
    static const std::map<std::string, std::string> LOCA_KEYS{
        {"extension_cost", "TTST28"},
        {"gifts_max", "TTST42"},
        {"gifts_send", "TTST43"},
        {"it_increase_diesel_cargo", "TTST68"},
        {"it_increase_diesel_pass", "TTST69"},
        {"it_increase_electric_cargo", "TTST70"},
        {"it_increase_electric_pass", "TTST71"},
        {"it_increase_hyperloop_cargo", "TTST79"},
        {"it_increase_maglev_cargo", "TTST72"},
        {"it_increase_maglev_pass", "TTST73"},
        {"it_increase_steam_cargo", "TTST66"},
        {"it_increase_steam_pass", "TTST67"},
        {"max_flags", "TTST26"},
        {"max_people", "TTST27"},
        {"npc_redirect", "TTST55"},
        {"ship_goods_inc", "TTST46"},
        {"ship_people_inc", "TTST45"},
        {"suburb_station", "TTST51"},
        {"train_ride", "TTST41"},
    };
    const auto found = LOCA_KEYS.find(_specialAbility);
    return found == LOCA_KEYS.end() ? "" : found->second;
}

} // namespace duzeva::game
