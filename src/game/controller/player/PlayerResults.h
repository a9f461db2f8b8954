#pragma once

namespace duzeva::game {

class ResultRoutes;

/// Routes what the server says of the player's own state: experience, storage, stations, passengers, extensions,
/// the daily reward and the rating box.
void registerPlayerResults(ResultRoutes& routes);

} // namespace duzeva::game
