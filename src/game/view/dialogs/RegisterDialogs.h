#pragma once

namespace duzeva::game {

struct ControllerTables;

/// Maps the alert and the wait dialog.
void registerDialogs(ControllerTables& tables);

} // namespace duzeva::game
