#pragma once

#include "pack/Job.h"

namespace duzeva::pack {

/// A skeleton by day and night for every buildable whose picture has moving parts, which the registry of animated
/// objects must list, and only those. The definitions must have been read.
void packSkeletons(Job& job);

/// The mini-game's reward animation: the skeleton of content/minigame, written by hand, and its pictures, one SVG for
/// each attachment's picture.
void packMiniGame(Job& job);

} // namespace duzeva::pack
