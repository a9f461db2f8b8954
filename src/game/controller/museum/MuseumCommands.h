#pragma once

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class ResultRoutes;

/// Grants a museum level's reward when the player claims it.
void registerMuseum(core::IApplicationContext& context);

/// Routes the locomotives that the server adds to the museum.
void registerMuseumResults(ResultRoutes& routes);

} // namespace duzeva::game
