#pragma once

#include <string>

namespace duzeva::game {

class LocomotiveDefinition;

/// The horn that sounds for this locomotive: the one of its era level's sound configuration, or empty when the era
/// level, its sound configuration or its horn is missing.
std::string hornOf(const LocomotiveDefinition* locomotive);

} // namespace duzeva::game
