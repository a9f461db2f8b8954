#pragma once

namespace duzeva::game {

struct ControllerTables;

/// Maps the dialogs and popups of the main game: speeding up, confirming, buying more, selling, a full storage and
/// the level-up.
void registerGameDialogs(ControllerTables& tables);

} // namespace duzeva::game
