/*
 * Builds the sound configuration of a day part from its row, after the base class has read the
 * common columns.
 */
#include "game/definitions/DayPartDefinition.h"

#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/ValueNames.h"

#include <fmt/format.h>

namespace duzeva::game {

void DayPartDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    // Made for each row without a look at the JSON, so SoundConfig itself decides what absent
    // settings mean.
    _soundConfig = make<SoundConfig>(parser.getJSONObject(row, ValueNames::SOUND_CONFIG));
}

std::string DayPartDefinition::toString() const {
    return fmt::format("[DayPartDefinition id:{}]", id());
}

} // namespace duzeva::game
