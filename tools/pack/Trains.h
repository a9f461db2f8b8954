#pragma once

#include "pack/Job.h"

namespace duzeva::pack {

/// For every locomotive and wagon: its containers by day and night, and its thumbnail. The definitions must have been
/// read.
void packTrains(Job& job);

} // namespace duzeva::pack
