#pragma once

namespace duzeva::game {

struct ControllerTables;

/// Maps the main interface and its level dialog.
void registerHud(ControllerTables& tables);

} // namespace duzeva::game
