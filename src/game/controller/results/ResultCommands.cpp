#include "game/controller/results/ResultCommands.h"

#include "core/context/IApplicationContext.h"
#include "game/controller/results/ResponseResultsCommand.h"
#include "game/controller/train/TrainCommands.h"
#include "game/core/connection/ConnectionServiceEvent.h"

namespace duzeva::game {

void registerResults(core::IApplicationContext& context) {
    const auto routes = make<ResultRoutes>();
    // Where two features share a module, this order is the order of its keys: "player" has the level-up first and
    // the payment last, "friend" the trains before the visit summary.
    registerTrainResults(*routes);

    context.mapService<ResultRoutes>(routes);
    context.mapCommand<ConnectionServiceEvent, ResponseResultsCommand>(ConnectionServiceEvent::RESPONSE);
}

} // namespace duzeva::game
