#pragma once

#include "pack/Job.h"

namespace duzeva::pack {

/// For every building, decoration, flag and blocker: its pictures by day and night, its thumbnail and its touch mask.
void packBuildables(Job& job);

} // namespace duzeva::pack
