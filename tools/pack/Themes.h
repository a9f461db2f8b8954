#pragma once

#include "pack/Job.h"
#include "pack/Source.h"

namespace duzeva::pack {

/// Builds each theme of content/themes into the containers that the station scene loads, by day and by night: one atlas
/// of its scenery, the draw queues that place it, and the "config.xml" that lists the planes and their queues.
void packThemes(Job& job);

/// The container of one theme's source, for tests.
std::string themeContainerOf(const std::filesystem::path& contentFolder, const Source& theme, bool isDay);

} // namespace duzeva::pack
