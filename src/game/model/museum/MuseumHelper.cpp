/*
 * Fetches the museum's level definitions in ascending order, which MuseumModel needs to find
 * levels by count and by position.
 */
#include "game/model/museum/MuseumHelper.h"

#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/MuseumLevelDefinition.h"
#include "runtime/Sort.h"

namespace duzeva::game {

std::vector<Ref<MuseumLevelDefinition>> MuseumHelper::getMuseumLevelsDefs() {
    auto levels = StaticContext::getDefinitions()->getAll<MuseumLevelDefinition>();
    // Sorts in place; definitions with the same level keep their order.
    stableSort(levels, [](const auto& a, const auto& b) { return a->level() < b->level(); });
    return levels;
}

} // namespace duzeva::game
