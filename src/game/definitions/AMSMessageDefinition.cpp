/*
 * Fills a message definition from a table row, one column per field, and prints the fields for
 * diagnosis.
 */
#include "game/definitions/AMSMessageDefinition.h"

#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/ValueNames.h"

#include <fmt/format.h>

namespace duzeva::game {

void AMSMessageDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    // The base class reads its own part of the row first.
    Definition::initBy(row, parser);
    _strategy = parser.getText(row, ValueNames::AMS_STRATEGY);
    _levelFrom = parser.getValueInt(row, ValueNames::AMS_LEVEL_FROM);
    _levelTo = parser.getValueInt(row, ValueNames::AMS_LEVEL_TO);
    _value = parser.getValueInt(row, ValueNames::AMS_VALUE);
    _messageLocaKey = parser.getText(row, ValueNames::AMS_MESSAGE_LOCA_KEY);
    _priority = parser.getValueInt(row, ValueNames::AMS_PRIORITY);
    _sendDelay = parser.getValueInt(row, ValueNames::AMS_SEND_DELAY);
}

// The strategy, value and send delay have no accessors, so this text is the only place where they
// can be seen from outside.
std::string AMSMessageDefinition::toString() const {
    return fmt::format("[AMSMessageDefinition strategy:{} levelFrom:{} levelTo:{} value:{} messageLocaKey:{} "
                       "priority:{} sendDelay:{}]",
                       _strategy, _levelFrom, _levelTo, _value, _messageLocaKey, _priority, _sendDelay);
}

} // namespace duzeva::game
