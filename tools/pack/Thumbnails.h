#pragma once

#include "pack/Job.h"

namespace duzeva::pack {

/// The pictures that screens show for destinations, upgrades, goals, depots and materials. The definitions and the
/// layouts must have been built.
void packThumbnails(Job& job);

} // namespace duzeva::pack
