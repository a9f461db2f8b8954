#pragma once

namespace duzeva::game {

class ResultRoutes;

/// A timed reward that the server triggers, and the server's leave to offer special rides again.
void registerTimedRewardResults(ResultRoutes& routes);
void registerSpecialTrainRideResults(ResultRoutes& routes);

} // namespace duzeva::game
