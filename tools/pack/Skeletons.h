#pragma once

#include "pack/Job.h"

namespace duzeva::pack {

/// A skeleton by day and night for every buildable whose picture has moving parts, which the registry of animated
/// objects must list, and only those. The definitions must have been read.
void packSkeletons(Job& job);

} // namespace duzeva::pack
