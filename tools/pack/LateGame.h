#pragma once

#include "pack/Job.h"

#include <cstdint>

namespace duzeva::pack {

/// The moment, in seconds since 1970, at which the late-game player's trains stand as the fixture describes them: the
/// one at which the script player starts a fresh player (Monday 2026-01-05 09:00 UTC).
constexpr std::int64_t LATE_GAME_MOMENT = 1'767'603'600;

/// The late-game player for benchmarks, made from the new player and the definitions: the last level, a station
/// filled with buildings, 200 assembled trains on the rails, on the way and in the depot, and 2,000 items in
/// storage. The definitions and the levels must have been read.
void packLateGamePlayer(Job& job);

} // namespace duzeva::pack
