/*
 * Builds connections for the account gateways and fills in the device part of their messages. A
 * derived client passes its response handler when it creates a connection, then calls
 * `addDeviceFacts` on each message before sending it.
 */
#include "game/app/auth/AuthGateway.h"

#include "core/net/DataConnectionConfig.h"
#include "core/net/QuillConnection.h"
#include "game/app/auth/AuthDeviceId.h"
#include "game/core/auth/AuthMessages.h"
#include "game/core/connection/ConnectionLogger.h"

namespace duzeva::game {

AuthGateway::AuthGateway(std::string appVersion, std::string platform)
    : _appVersion(std::move(appVersion)), _platform(std::move(platform)) {}

Ref<core::IConnection> AuthGateway::createConnection(const std::string& url, std::string_view loggerName,
                                                     const Callback<core::IMessageResponder*>& onResponse,
                                                     core::AnswerCheck checkAnswer) {
    const auto config =
        make<core::DataConnectionConfig>(url, make<ConnectionLogger>(loggerName), std::move(checkAnswer));
    const auto connection = make<core::QuillConnection>(config);
    // The handler is attached before the connection is handed out, so no request can go out ahead
    // of it.
    connection->onConnectionResponse().add(onResponse);
    return connection;
}

void AuthGateway::addDeviceFacts(AuthMessage* message) const {
    // The id is looked up for each message, so one stored since the last request is used at once.
    message->setDeviceId(AuthDeviceId::getDeviceId());
    message->setUniqueDeviceId(AuthDeviceId::getUniqueDeviceId());
    message->setPlatform(_platform);
    message->setClientBuildVersion(_appVersion);
}

} // namespace duzeva::game
