#pragma once

#include "runtime/Object.h"

#include <vector>

namespace duzeva::game {

class MuseumLevelDefinition;

/// Lookups in the museum's definitions.
struct MuseumHelper {
    /// Lowest first.
    static std::vector<Ref<MuseumLevelDefinition>> getMuseumLevelsDefs();
};

} // namespace duzeva::game
