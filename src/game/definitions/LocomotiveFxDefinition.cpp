/*
 * Fills the sound settings of one locomotive from its definition row, after the base class has
 * read its own part.
 */
#include "game/definitions/LocomotiveFxDefinition.h"

#include "game/core/definitions/DefinitionParser.h"

#include <fmt/format.h>

namespace duzeva::game {

void LocomotiveFxDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    // Each call makes a new object, so a reference copied earlier keeps the old values instead of
    // changing under its holder.
    _soundConfig = make<SoundConfigData>();
    _soundConfig->contentNameArrival = parser.getText(row, "content_name_arrival");
    _soundConfig->contentNameDeparture = parser.getText(row, "content_name_departure");
    _soundConfig->contentNameJourney = parser.getText(row, "content_name_journey");
    _soundConfig->fadeTime = parser.getValueInt(row, "fade_time");
    _soundConfig->passBy = parser.getText(row, "pass_by");
}

std::string LocomotiveFxDefinition::toString() const {
    return fmt::format("[LocomotiveSoundConfigDefinition id:{}]", id());
}

} // namespace duzeva::game
