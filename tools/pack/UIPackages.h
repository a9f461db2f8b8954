#pragma once

#include "pack/Job.h"

namespace duzeva::pack {

/// Builds the UI packages that views/packages.json lists. The texts must have been read.
void packUIPackages(Job& job);

} // namespace duzeva::pack
