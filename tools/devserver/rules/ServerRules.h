#pragma once

#include "devserver/Rules.h"

#include <memory>

namespace duzeva::devserver {

struct World;

/// Adds the rules of what only the server decides or works out again: sped-up trains, NPC trains, balloons, chests,
/// special offers, mystery depots and bought stations. Then makes every rule, also those added before, run inside the
/// upkeep (Upkeep.h): the passengers are counted up to its turn first, and the player's level raised after it. Call
/// it once the other rules are in.
void addServerRules(Rules& rules, const std::shared_ptr<const World>& world);

} // namespace duzeva::devserver
