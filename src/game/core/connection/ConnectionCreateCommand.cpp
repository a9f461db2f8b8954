/*
 * Opens the game connection from the player's credentials and two configuration sections, then
 * waits for the server's first answer. `execute` guards against a second connection, `connect`
 * gathers the settings and hands them to the connection service, and `onResponse` turns the answer
 * into the step's result. The configuration must be loaded and the user's details known before
 * this step runs.
 */
#include "game/core/connection/ConnectionCreateCommand.h"

#include "core/log/Logger.h"
#include "core/net/AbstractError.h"
#include "core/net/QuillConnection.h"
#include "core/platform/Capabilities.h"
#include "game/core/Config.h"
#include "game/core/ICoreModel.h"
#include "game/core/InitSequenceContext.h"
#include "game/core/StaticContext.h"
#include "game/core/auth/IUserInfo.h"
#include "game/core/configuration/ConfigurationService.h"
#include "game/core/connection/GameConnectionConfig.h"
#include "game/core/connection/IConnectionService.h"

namespace duzeva::game {

namespace {

// Turns an empty text into no value, so that the connection's settings can tell a missing token or
// player id from a real one.
std::optional<std::string> unlessEmpty(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional(text);
}

} // namespace

void ConnectionCreateCommand::describe(ClassBuilder<ConnectionCreateCommand>& c) {
    c.base<StartupStep>()
        .path("com.quillmark.game.core.controller.connection.ConnectionCreateCommand")
        .inject(&ConnectionCreateCommand::_connection)
        .inject(&ConnectionCreateCommand::_coreModel)
        .inject(&ConnectionCreateCommand::_userInfo);
}

Ref<core::ILogger> ConnectionCreateCommand::logger() {
    return core::Logger::getLogger(classOf<ConnectionCreateCommand>());
}

void ConnectionCreateCommand::execute() {
    if (_connection->getHasConnection()) {
        logger()->warn("Trying to create another connection API! Connection already exist!");
        return;
    }
    // A missing section ends up here as well: it is reported as fatal and the step fails, rather
    // than leaving the start-up waiting.
    try {
        connect()->onResponse().add(bound(this, &ConnectionCreateCommand::onResponse));
    } catch (const std::exception& failure) {
        _coreModel->reportError(ErrorType::FATAL, core::AbstractError::fromException(failure));
        dispatchComplete(false);
    }
}

Ref<core::IMessageResponder> ConnectionCreateCommand::connect() {
    const Ref<ConnectionData> resending = ConfigurationService::instance().connectionData();
    const Ref<ConnectionServiceData> batching = ConfigurationService::instance().connectionDeviceData();
    // Both records are null when the file lacked their section, so this check must come before
    // their fields are read. It also comes before `doConnect`, so a failure leaves the service
    // without a connection.
    if (!resending || !batching) {
        throw Exception("The configuration file lacks the section \"connection\" or \"connection_service\".");
    }
    const auto config = make<GameConnectionConfig>(unlessEmpty(_userInfo->apiUrl()), unlessEmpty(_userInfo->token()),
                                                   unlessEmpty(_userInfo->playerId()), Config::CLIENT_VERSION,
                                                   resending->resendMessageDelay, resending->resendMessageMaxDelay,
                                                   resending->logErrorAfterResendCountReachValue);
    return _connection->doConnect(core::Capabilities::instance()->serverString(), make<core::QuillConnection>(config),
                                  batching);
}

// Can run more than once for the one request, as a failed attempt leaves the handler in place for
// the next.
void ConnectionCreateCommand::onResponse(core::IMessageResponder* responder) {
    if (isGameOver()) {
        return;
    }
    if (!responder->success()) {
        // The connection sends the request again.
        return;
    }
    // The server did answer, but refused. The step only fails here; `ConnectionErrorCommand` is
    // what reports the refusal.
    if (!responder->response()->isOk()) {
        dispatchComplete(false);
        return;
    }
    try {
        markStep(InitSequenceContext::CREATE_CONNECTION, _coreModel);
        dispatchComplete(true);
    } catch (const std::exception& failure) {
        logger()->error("Error init data: {0}", {responder->getRawResponseData()},
                        core::AbstractError::fromException(failure));
        dispatchComplete(false);
    }
}

} // namespace duzeva::game
