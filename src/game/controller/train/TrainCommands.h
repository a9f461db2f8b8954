#pragma once

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class ResultRoutes;

/// Maps the player's actions on trains, and what follows from a train's changes, to their commands.
void registerTrains(core::IApplicationContext& context);

/// Routes the trains that the server hands out: visitors, and the international trains of friends.
void registerTrainResults(ResultRoutes& routes);

} // namespace duzeva::game
