/*
 * Opens the destinations screen for the train whose id the event carries, and holds the entry
 * point that registers the destination commands.
 */
#include "game/controller/destinations/DestinationCommands.h"

#include "core/context/IApplicationContext.h"
#include "game/model/destinations/DestinationEvents.h"
#include "game/model/destinations/DestinationViewData.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/ScreenName.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

void OpenDestinationsCommand::describe(ClassBuilder<OpenDestinationsCommand>& c) {
    c.inject(&OpenDestinationsCommand::_event).inject(&OpenDestinationsCommand::_guiService);
}

void OpenDestinationsCommand::execute() {
    _guiService->showViewScreen(ScreenName::DESTINATIONS, make<DestinationsControllerConfig>(_event->trainUId));
}

// Maps the visit and reset commands as well, so one call covers the three of them.
void registerDestinations(core::IApplicationContext& context) {
    context.mapCommand<DestinationEvent, OpenDestinationsCommand>(DestinationEvent::REQUESTED_OPEN);
    registerDestinationVisits(context);
}

} // namespace duzeva::game
