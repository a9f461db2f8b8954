/*
 * Reads the switch and the two durations of a destination's countdown from its row.
 */
#include "game/definitions/CountdownDestinationDefinition.h"

#include "game/core/definitions/DefinitionParser.h"

#include <fmt/format.h>

namespace duzeva::game {

void CountdownDestinationDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _isActive = parser.getValueBoolean(row, "is_active");
    _activeTime = parser.getValueInt(row, "active_time");
    _coolDown = parser.getValueInt(row, "cooldown");
}

std::string CountdownDestinationDefinition::toString() const {
    // The label in this text differs from the class name, so search logs for
    // DestinationTimedDefinition. The active flag is not printed.
    return fmt::format("[DestinationTimedDefinition id:{} activeTime:{} coolTime:{}]", id(), _activeTime, _coolDown);
}

} // namespace duzeva::game
