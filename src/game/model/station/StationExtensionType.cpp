/*
 * Tests an extension against theme, day part and weather in that order and stops at the first
 * match, so one that affects both day part and weather counts as DAY_PART.
 */
#include "game/model/station/StationExtensionType.h"

#include "game/model/station/ExtensionData.h"

namespace duzeva::game {

std::optional<StationExtensionType> parseFromExtension(const ExtensionDefinition2* extension) {
    if (extension->isAffecting(ExtensionAffecting::THEME)) {
        return StationExtensionType::THEME;
    }
    if (extension->isAffecting(ExtensionAffecting::DAY_PART)) {
        return StationExtensionType::DAY_PART;
    }
    if (extension->isAffecting(ExtensionAffecting::WEATHER)) {
        return StationExtensionType::WEATHER;
    }
    return std::nullopt;
}

} // namespace duzeva::game
