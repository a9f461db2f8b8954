/*
 * Reads the id and the name key of a row, and answers the `object_type` filter with the record's
 * type id.
 */
#include "game/core/definitions/Definition.h"

#include "game/core/definitions/DefinitionParser.h"

#include <fmt/format.h>

namespace duzeva::game {

void Definition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    _id = parser.getText(row, "id");
    _nameLocaKey = parser.getText(row, "name_loca_key");
}

Value Definition::getFilterData(const std::string& name) const {
    // Names unknown here give null, not an error.
    return name == "object_type" ? Value(*_objectTypeId) : Value();
}

std::string Definition::toString() const {
    return fmt::format("[{} id:{}]", getClass().name(), _id);
}

} // namespace duzeva::game
