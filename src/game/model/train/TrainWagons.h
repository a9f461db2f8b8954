#pragma once

#include "runtime/Value.h"

#include <vector>

namespace duzeva::game {

class IDefinitionsDatabase;
class WagonDefinition;

/// The wagons that a train's object lists, for a train record and a history entry alike. Throws for one that has no
/// definition. It is defined with `TrainParser`, so that a train record reads its wagons without knowing the parser.
std::vector<Ref<WagonDefinition>> parseTrainWagons(const Value& data, const IDefinitionsDatabase* definitionsDatabase);

} // namespace duzeva::game
