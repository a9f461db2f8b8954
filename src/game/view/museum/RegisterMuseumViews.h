#pragma once

namespace duzeva::game {

struct ControllerTables;

/// Maps the museum's screens: the player's, a friend's, the locomotive list and detail, and the statistics.
void registerMuseumViews(ControllerTables& tables);

} // namespace duzeva::game
