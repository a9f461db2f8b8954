#pragma once

#include <optional>

namespace duzeva::game {

class ExtensionDefinition2;

/// The part of a station's look that an extension changes.
enum class StationExtensionType { THEME, DAY_PART, WEATHER };

/// The first of the three that the extension affects, if any.
std::optional<StationExtensionType> parseFromExtension(const ExtensionDefinition2* extension);

} // namespace duzeva::game
