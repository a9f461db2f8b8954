/*
 * Sends the credentials of another account to the connect gateway, together with the current
 * player's remember-me token. The three public calls differ in their message and share
 * `sendMessage`, which clears the previous result, completes the message and sends it. Answers go
 * to the listeners whether accepted or refused. The result itself is not set here, but through
 * `setConnectResponse`.
 */
#include "game/app/auth/ConnectService.h"

#include "core/log/Logger.h"
#include "core/net/ErrorMessage.h"
#include "game/core/StaticContext.h"
#include "game/core/auth/AuthConfig.h"
#include "game/core/auth/AuthMessages.h"
#include "game/core/auth/ILoginContext.h"

namespace duzeva::game {

ConnectService::ConnectService(const std::string& connectUrl, std::string appVersion, std::string platform)
    : AuthGateway(std::move(appVersion), std::move(platform)),
      _connection(createConnection(connectUrl, "ConnectServiceConnection",
                                   bound(this, &ConnectService::onConnectionResponse))) {}

ConnectService::Responder ConnectService::connectEmail(const std::string& username, const std::string& password) {
    return sendMessage(make<LogInAuthMessage>(AuthMessageLoginType::EMAIL, username, password));
}

ConnectService::Responder ConnectService::connectFB(const std::string& facebookId, const std::string& accessToken,
                                                    bool isLimited) {
    return sendMessage(make<FBAuthMessage>(facebookId, accessToken, isLimited));
}

ConnectService::Responder ConnectService::connectApple(const std::string& appleId, const std::string& accessToken) {
    return sendMessage(make<AppleAuthMessage>(appleId, accessToken));
}

ConnectService::Responder ConnectService::sendMessage(AuthMessage* message) {
    // Cleared before the request goes out, so that `popConnectResponse` cannot return the result
    // of an earlier attempt as that of this one.
    _connectResponse = nullptr;
    // The login context must already hold an auth config at this point, since the next step reads
    // the token from it without a null check.
    addDeviceFacts(message);
    // This token is all that tells the server which player to link.
    message->setRememberMeToken(StaticContext::getLoginContext()->authConfig()->rememberMeToken);
    return _connection->sendRequestMessage(message);
}

void ConnectService::onConnectionResponse(core::IMessageResponder* responder) {
    const auto response = responder->response();
    // A refusal is logged as information and then dispatched like any other answer, so listeners
    // must check `isOk` themselves.
    if (!response->isOk()) {
        core::Logger::getLogger("duzeva.auth.ConnectService")
            ->info("Connect refused! error: {0} request: {1}", {response->error(), responder->request()});
    }
    _responseSignal.dispatch({response});
}

} // namespace duzeva::game
