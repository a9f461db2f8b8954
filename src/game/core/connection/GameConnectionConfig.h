#pragma once

#include "core/net/ConnectionConfig.h"
#include "game/core/connection/ConnectionLogger.h"

namespace duzeva::game {

/// The settings of the game's own connection, which resends as the configuration file says.
class GameConnectionConfig final : public core::ConnectionConfig {
public:
    GameConnectionConfig(const Text& apiUrl, const Text& token, const Text& playerId, const Text& clientVersion,
                         int resendDelay, int resendMaxDelay, int logErrorAfterResendCountReach)
        : ConnectionConfig(apiUrl, token, playerId, clientVersion, make<ConnectionLogger>("GameConnection")) {
        _resendMessageDelay = resendDelay;
        _resendMessageMaxDelay = resendMaxDelay;
        _logErrorAfterResendCountReachValue = logErrorAfterResendCountReach;
    }
};

} // namespace duzeva::game
