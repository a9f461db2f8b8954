/*
 * Creates the core services and maps them in the injected context, which must be set before
 * `configure` runs.
 */
#include "game/core/CoreContextConfig.h"

#include "core/context/IApplicationContext.h"
#include "game/core/CoreModel.h"
#include "game/core/connection/ConnectionService.h"
#include "game/core/resources/CoreResourceService.h"

namespace duzeva::game {

void CoreContextConfig::describe(ClassBuilder<CoreContextConfig>& c) {
    c.inject(&CoreContextConfig::_context);
}

void CoreContextConfig::configure() {
    // One object serves both keys; a second one would have its own fatal flag.
    const auto coreModel = make<CoreModel>();
    _context->mapService<ICoreModel>(coreModel);
    _context->mapService<IGameCoreModel>(coreModel);

    // The connection is also the clock, so both interfaces must lead to this same object.
    const auto connection = make<ConnectionService>();
    _context->mapService<IConnectionService>(connection);
    _context->mapService<ITimeService>(connection);

    _context->mapService<ICoreResourceService>(make<CoreResourceService>());
}

} // namespace duzeva::game
