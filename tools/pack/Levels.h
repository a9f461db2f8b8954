#pragma once

#include "pack/Job.h"

namespace duzeva::pack {

/// The player's levels for the stand-in server, from levels.jsonl: each one's experience and rewards. The levels run
/// from 1 without a gap, their experience rises, and every reward exists. The definitions must have been read.
void packLevels(Job& job);

} // namespace duzeva::pack
