#pragma once

#include "pack/Job.h"

namespace duzeva::pack {

/// The pictures that screens show for destinations, upgrades, goals, depots, materials, museum levels, countries and
/// contractors, and those that they ask for by fixed names. The definitions and the
/// layouts must have been built.
void packThumbnails(Job& job);

} // namespace duzeva::pack
