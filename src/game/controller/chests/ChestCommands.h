#pragma once

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class ResultRoutes;

/// Maps the tap on a chest, and the report that one of the player's chests has appeared.
void registerChests(core::IApplicationContext& context);

/// Routes the chests that the server hands out, the friends' before the player's.
void registerChestResults(ResultRoutes& routes);

} // namespace duzeva::game
