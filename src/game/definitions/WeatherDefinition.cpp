/*
 * Fills a weather definition from its row: the base class's `initBy` runs first, then the row's
 * sound JSON object is turned into a `SoundConfig`.
 */
#include "game/definitions/WeatherDefinition.h"

#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/ValueNames.h"

#include <fmt/format.h>

namespace duzeva::game {

void WeatherDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _soundConfig = make<SoundConfig>(parser.getJSONObject(row, ValueNames::SOUND_CONFIG));
}

std::string WeatherDefinition::toString() const {
    return fmt::format("[WeatherDefinition id:{}]", id());
}

} // namespace duzeva::game
