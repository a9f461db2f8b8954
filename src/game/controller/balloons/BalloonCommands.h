#pragma once

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class ResultRoutes;

/// Maps the tap on a balloon, and the balloons model's call for a new batch.
void registerBalloons(core::IApplicationContext& context);

/// Routes the batches of balloons that the server hands out.
void registerBalloonResults(ResultRoutes& routes);

} // namespace duzeva::game
