#pragma once

namespace duzeva::game {

class ResultRoutes;

/// Gifts that arrive with a "player" result go into the gift box.
void registerGiftResults(ResultRoutes& routes);

} // namespace duzeva::game
