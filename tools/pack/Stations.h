#pragma once

#include "pack/Job.h"

namespace duzeva::pack {

/// The station that the player sees on a visit to each destination: the layout of its place from stations/, with the
/// width and rails of the destination's definition. The definitions must have been read.
void packDestinationStations(Job& job);

} // namespace duzeva::pack
