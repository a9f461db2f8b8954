/*
 * Reads a blocker as a buildable plus its content width, which the base class leaves at 0. The
 * sell price is not read and so stays 0.
 */
#include "game/definitions/BlockerDefinition.h"

#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/ValueNames.h"

#include <fmt/format.h>

namespace duzeva::game {

void BlockerDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    BuildableDefinition::initBy(row, parser);
    _contentWidth = parser.getValueInt(row, ValueNames::CONTENT_WIDTH);
}

std::string BlockerDefinition::toString() const {
    return fmt::format("[BlockerDefinition id:{} width:{} height:{}]", id(), width(), height());
}

} // namespace duzeva::game
