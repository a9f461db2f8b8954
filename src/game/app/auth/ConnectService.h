#pragma once

#include "game/app/auth/AuthGateway.h"
#include "game/core/auth/ConnectResponse.h"

#include <utility>

namespace duzeva::game {

/// Links the logged-in player to an e-mail, social-network or Apple account. The stored login stays as it is.
class ConnectService final : public AuthGateway {
public:
    using Responder = Ref<core::IMessageResponder>;

    ConnectService(const std::string& connectUrl, std::string appVersion, std::string platform);

    /// Each drops a result that nobody has taken.
    Responder connectEmail(const std::string& username, const std::string& password);
    Responder connectFB(const std::string& facebookId, const std::string& accessToken, bool isLimited);
    Responder connectApple(const std::string& appleId, const std::string& accessToken);

    void setConnectResponse(ConnectResponse* response) { _connectResponse = response; }
    Ref<ConnectResponse> popConnectResponse() { return std::exchange(_connectResponse, nullptr); }

private:
    Responder sendMessage(AuthMessage* message);
    void onConnectionResponse(core::IMessageResponder* responder);

    Ref<core::IConnection> _connection;
    Ref<ConnectResponse> _connectResponse;
};

} // namespace duzeva::game
