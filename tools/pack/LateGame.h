#pragma once

#include "pack/Job.h"

#include <cstdint>

namespace duzeva::pack {

/// The moment, in seconds since 1970, at which the late-game player's trains stand as the fixture describes them
/// (Monday 2026-01-05 09:00 UTC). The player's file names it in "as_of", and the stand-in moves the trips on from it
/// to the moment it creates the player.
constexpr std::int64_t LATE_GAME_MOMENT = 1'767'603'600;

/// The late-game player for benchmarks, made from the new player and the definitions: the last level, a station
/// filled with buildings, 200 assembled trains on the rails, at their destinations and in the depot, and 2,000 items
/// in storage. The definitions and the levels must have been read.
void packLateGamePlayer(Job& job);

} // namespace duzeva::pack
