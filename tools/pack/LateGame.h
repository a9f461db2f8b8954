#pragma once

#include "pack/Job.h"

namespace duzeva::pack {

/// The late-game player for benchmarks, made from the new player and the definitions: the last level, a station
/// filled with buildings, 200 assembled trains on the rails, on the way and in the depot, and 2,000 items in
/// storage. The definitions and the levels must have been read.
void packLateGamePlayer(Job& job);

} // namespace duzeva::pack
