#pragma once

namespace duzeva::game {

struct ControllerTables;

/// Maps the train management screen, the train detail screen and the heads-up display of a train ride.
void registerTrainViews(ControllerTables& tables);

} // namespace duzeva::game
