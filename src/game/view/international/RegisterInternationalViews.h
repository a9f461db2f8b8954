#pragma once

namespace duzeva::game {

struct ControllerTables;

/// Maps the screens of international trains: the one that sends a train abroad, and the history of those received.
void registerInternationalViews(ControllerTables& tables);

} // namespace duzeva::game
