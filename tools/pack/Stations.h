#pragma once

#include "pack/Job.h"

namespace duzeva::pack {

/// The station that the player sees on a visit to each destination: the layout of its place from stations/, with the
/// width and rails of the destination's definition. The definitions must have been read.
void packDestinationStations(Job& job);

/// Each contractor's station and what it starts with, from contractors.jsonl and the layouts in stations/contractors/,
/// for the stand-in to hand to every player. The definitions must have been read.
void packContractorStations(Job& job);

} // namespace duzeva::pack
