/*
 * Turns the two failing kinds of connection event into fatal reports to the core model; sending,
 * resending and accepted answers pass without effect.
 */
#include "game/core/connection/ConnectionErrorCommand.h"

#include "core/net/ErrorMessage.h"
#include "game/core/ICoreModel.h"
#include "game/core/connection/ConnectionServiceEvent.h"

namespace duzeva::game {

void ConnectionErrorCommand::describe(ClassBuilder<ConnectionErrorCommand>& c) {
    c.inject(&ConnectionErrorCommand::_event).inject(&ConnectionErrorCommand::_coreModel);
}

void ConnectionErrorCommand::execute() {
    // The error is taken from the responder here, since the answer did not parse; a refusal has a
    // parsed answer that carries its own.
    if (_event->type == ConnectionServiceEvent::ERROR) {
        _coreModel->reportError(ErrorType::FATAL, _event->responder->error());
    } else if (_event->type == ConnectionServiceEvent::RESPONSE_ERROR) {
        _coreModel->reportServerError(ErrorType::FATAL, _event->responder->response()->error());
    }
}

} // namespace duzeva::game
