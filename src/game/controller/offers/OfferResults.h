#pragma once

namespace duzeva::game {

class ResultRoutes;

/// Routes the beginners' package offer.
void registerOfferResults(ResultRoutes& routes);

} // namespace duzeva::game
