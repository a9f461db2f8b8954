/*
 * Binds connection service events to the commands that handle them. Both error events,
 * RESPONSE_ERROR and ERROR, lead to the same command, so a change to it affects both, while RESEND
 * has a command of its own.
 */
#include "game/controller/connection/ConnectionCommands.h"

#include "core/context/IApplicationContext.h"
#include "game/controller/connection/ConnectionResendCommand.h"
#include "game/core/connection/ConnectionErrorCommand.h"
#include "game/core/connection/ConnectionServiceEvent.h"

namespace duzeva::game {

void registerConnection(core::IApplicationContext& context) {
    context.mapCommand<ConnectionServiceEvent, ConnectionErrorCommand>(ConnectionServiceEvent::RESPONSE_ERROR);
    context.mapCommand<ConnectionServiceEvent, ConnectionErrorCommand>(ConnectionServiceEvent::ERROR);
    context.mapCommand<ConnectionServiceEvent, ConnectionResendCommand>(ConnectionServiceEvent::RESEND);
}

} // namespace duzeva::game
