/*
 * Reads materials and their time windows from definition rows, and tells whether a material's
 * window is open. The material holds its current window only weakly: `setTimedDefinitionPart`
 * stores it, and `isActive` and `endTime` derive their answers from it.
 */
#include "game/definitions/MaterialDefinition.h"

#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/ValueNames.h"

namespace duzeva::game {

void MaterialDefinitionOverride::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    readTimeWindow(row, parser);
}

void MaterialDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _level = parser.getValueInt(row, ValueNames::LEVEL);
    _price = parser.getValueInt(row, ValueNames::PRICE);
    _isConstructive = parser.getValueBoolean(row, ValueNames::IS_CONSTRUCTIVE);
    _isHyperloop = parser.getValueBoolean(row, ValueNames::IS_HYPERLOOP);
    _isEvent = parser.getValueBoolean(row, "is_event");
    // Other materials skip these columns and keep the defaults, empty texts and a ratio of 0.
    if (_isEvent) {
        _eventNameLocaKey = parser.getText(row, "event_name_loca_key");
        _compensationDefType = parser.getText(row, "compensation_def_type");
        _compensationDefId = parser.getText(row, "compensation_def_id");
        _compensationRatio = parser.getValueFloat(row, "compensation_ratio");
    }
}

void MaterialDefinition::setTimedDefinitionPart(ITimedDefinition* part) {
    _activeTimedDef = as<MaterialDefinitionOverride>(part);
}

// No clock is read here: the material counts as active as long as the window last set still
// exists.
bool MaterialDefinition::isActive() const {
    return _activeTimedDef.lock() != nullptr;
}

double MaterialDefinition::endTime() const {
    // Locked once and held, so the window cannot vanish between the test and the read.
    const Ref<MaterialDefinitionOverride> window = _activeTimedDef.lock();
    return window ? window->endTime() : 0;
}

} // namespace duzeva::game
