/*
 * Keeps a row's alternatives as one JSON object and reads a chosen one on demand as text, number
 * or nested JSON. Both other readers go through getValueString, so they share its handling of a
 * missing field.
 */
#include "game/definitions/GameConfigurationDefinition.h"

#include "core/util/ReflectUtil.h"
#include "game/core/definitions/DefinitionParser.h"
#include "runtime/Json.h"
#include "runtime/Number.h"

namespace duzeva::game {

void GameConfigurationDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _module = parser.getText(row, "module");
    _name = parser.getText(row, "name");
    _values = parser.getJSONObject(row, "values");
}

std::optional<std::string> GameConfigurationDefinition::getValueString(const std::string& field) const {
    return core::ReflectUtil::getStringField(_values, field);
}

// A missing alternative and one that does not begin with a number both end as NaN. NaN equals
// nothing, itself included, so callers have to test for it explicitly.
double GameConfigurationDefinition::getValueNumber(const std::string& field) const {
    return parseLeadingDouble(getValueString(field).value_or("")).value_or(NOT_A_NUMBER);
}

// The alternative is itself a text that holds JSON, so it is parsed a second time, anew on each
// call.
Value GameConfigurationDefinition::getValueObject(const std::string& field) const {
    const auto json = getValueString(field);
    return json ? parseJson(*json) : Value();
}

} // namespace duzeva::game
