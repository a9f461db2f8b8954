/*
 * Builds a theme's sound configuration from the JSON column of its row.
 */
#include "game/definitions/ThemeDefinition.h"

#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/ValueNames.h"

#include <fmt/format.h>

namespace duzeva::game {

void ThemeDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    // `constructSound` follows this pointer without a test, so call it only after `initBy` has
    // run.
    _soundConfig = make<SoundConfig>(parser.getJSONObject(row, ValueNames::SOUND_CONFIG));
}

std::string ThemeDefinition::toString() const {
    return fmt::format("[ThemeDefinition id:{}]", id());
}

} // namespace duzeva::game
