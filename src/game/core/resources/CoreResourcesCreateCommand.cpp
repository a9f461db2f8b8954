/*
 * Requests the core file list and reports the outcome as the command's completion. execute opens
 * the connection and sends the request, and the response handler then either waits for another
 * answer, fails, or passes the data on to create the storage. Each of the ending paths goes
 * through finish, which closes the connection before completing.
 */
#include "game/core/resources/CoreResourcesCreateCommand.h"

#include "core/net/AbstractError.h"
#include "core/net/DataConnectionConfig.h"
#include "core/net/QuillConnection.h"
#include "core/platform/Capabilities.h"
#include "game/core/ICoreConfig.h"
#include "game/core/ICoreModel.h"
#include "game/core/auth/IUserInfo.h"
#include "game/core/connection/ConnectionLogger.h"
#include "game/core/connection/RequestMessages.h"
#include "game/core/resources/ICoreResourceService.h"

namespace duzeva::game {

void CoreResourcesCreateCommand::describe(ClassBuilder<CoreResourcesCreateCommand>& c) {
    c.base<AsyncCommand>()
        .inject(&CoreResourcesCreateCommand::_coreConfig)
        .inject(&CoreResourcesCreateCommand::_coreModel)
        .inject(&CoreResourcesCreateCommand::_coreResources)
        .inject(&CoreResourcesCreateCommand::_userInfo);
}

void CoreResourcesCreateCommand::execute() {
    const auto logger = make<ConnectionLogger>("CoreFilelistConnection");
    // Held in a member because finish closes it once an answer has settled the outcome.
    _connection = make<core::QuillConnection>(make<core::DataConnectionConfig>(_userInfo->apiUrl(), logger));
    const auto request =
        make<FilelistMessage>("core", core::Capabilities::instance()->serverString(), _coreConfig->clientVersion(),
                              _coreConfig->platform(), std::nullopt, _userInfo->playerId());
    // Not once only: an unreadable answer is followed by the answer to the request sent again.
    _connection->sendRequestMessage(request)->onResponse().add(
        bound(this, &CoreResourcesCreateCommand::onCoreFilelistResponse));
}

void CoreResourcesCreateCommand::onCoreFilelistResponse(core::IMessageResponder* responder) {
    // Tested before anything else, so that a late answer for a destroyed context neither reports
    // an error nor touches the storage.
    if (context->isDestroyed()) {
        // The storage outlives a game, and may belong to the next one by now.
        finish(false);
    } else if (!responder->success()) {
        // The answer was unreadable, and the connection sends the request again: its answer decides.
        return;
    } else if (!responder->response()->isOk()) {
        // Reported before finish, so the model knows the error by the time the command completes
        // as failed.
        _coreModel->reportServerError(ErrorType::FATAL, responder->response()->error());
        finish(false);
    } else {
        onFilelistComplete(responder->response()->data());
    }
}

void CoreResourcesCreateCommand::onFilelistComplete(const Value& data) {
    try {
        // createStorage throws on a malformed list; the catch turns that into a fatal error and a
        // failed completion.
        _coreResources->createStorage(data);
    } catch (const std::exception& exception) {
        _coreModel->reportError(ErrorType::FATAL, core::AbstractError::fromException(exception));
        finish(false);
        return;
    }
    finish(true);
}

// Runs once per execute: the member is null afterwards, and a second call would close through a
// null reference.
void CoreResourcesCreateCommand::finish(bool success) {
    std::exchange(_connection, nullptr)->close();
    dispatchComplete(success);
}

} // namespace duzeva::game
