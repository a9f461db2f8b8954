/*
 * Compares a request's resend count with two limits: at 60 a wait dialog covers the game, and at
 * 120 an exception ends the wait. The dialog stays until a later answer succeeds.
 */
#include "game/controller/connection/ConnectionResendCommand.h"

#include "core/log/Logger.h"
#include "game/core/connection/ConnectionServiceEvent.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/ProgressModalDialogData.h"

namespace duzeva::game {

void ConnectionResendCommand::describe(ClassBuilder<ConnectionResendCommand>& c) {
    c.path("com.quillmark.game.core.controller.connection.ConnectionResendCommand")
        .inject(&ConnectionResendCommand::_event)
        .inject(&ConnectionResendCommand::_guiService);
}

void ConnectionResendCommand::execute() {
    const int attempts = _event->responder->resendCount();
    // The tests are for equality, so the warning, the listener and the dialog come at 60 alone and
    // not again at 61.
    if (attempts == PROGRESS_RESEND_COUNT) {
        core::Logger::getLogger(getClass())->warn("User warned! Resend count exceeded: {0}", {attempts});
        _event->responder->onResponse().add(bound(this, &ConnectionResendCommand::onNextResendResponse));
        _progress = _guiService->showProgressModalDialog(make<ProgressModalDialogData>("HUD93"));
    }
    if (attempts == MAX_RESEND_COUNT) {
        throw Exception(fmt::format("User disconnected! Resend count exceeded: {}", attempts));
    }
}

void ConnectionResendCommand::onNextResendResponse(core::IMessageResponder* responder) {
    // A failed answer changes nothing, and the listener stays on for the next one.
    if (_progress && responder->success()) {
        std::exchange(_progress, nullptr)->close();
    }
}

} // namespace duzeva::game
