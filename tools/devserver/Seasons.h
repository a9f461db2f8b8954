#pragma once

#include "runtime/Value.h"

#include <cstdint>

namespace duzeva::devserver {

/// The seasons of the seasonal leaderboard: a week each, from Monday 00:00 UTC. Each is {"id", "start_time",
/// "end_time"}, the times in seconds, and its id counts the weeks since 1970.
Value seasonalLeaderboard(std::int64_t nowMs);

/// Fills the section "seasonal_leaderboard" of a player's initial data with the seasons around now, unless it names
/// a current season of its own.
void fillSeasons(const Value& sections, std::int64_t nowMs);

} // namespace duzeva::devserver
