#pragma once

namespace duzeva::game {

struct ControllerTables;

/// Maps the gifts screen of the layout that the game runs on.
void registerGiftViews(ControllerTables& tables);

} // namespace duzeva::game
