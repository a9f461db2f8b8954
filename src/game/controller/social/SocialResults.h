#pragma once

namespace duzeva::game {

class ResultRoutes;

/// Routes the news and the analytics data that the server sends along.
void registerSocialResults(ResultRoutes& routes);

} // namespace duzeva::game
