/*
 * Reads a country's row, using its country code as the record's id.
 */
#include "game/definitions/LocationDefinition.h"

#include "game/core/definitions/DefinitionParser.h"

#include <fmt/format.h>

namespace duzeva::game {

// Definition::initBy is not called, so the inherited id and name key have to be set here.
void LocationDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    _countryIso = parser.getText(row, "country_iso");
    _icon = parser.getText(row, "icon");
    _order = parser.getValueInt(row, "order");
    // Must follow the reading of the code: a row with country_iso "FR" gets the id "FR".
    _id = _countryIso;
    _nameLocaKey = parser.getText(row, "loca_key");
}

std::string LocationDefinition::toString() const {
    return fmt::format("[LocationDefinition countryIso:{} nameLocaKey:{} icon:{} order:{}]", _countryIso, _nameLocaKey,
                       _icon, _order);
}

} // namespace duzeva::game
