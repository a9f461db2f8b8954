#pragma once

#include "core/net/ConnectionConfig.h"
#include "game/core/connection/ConnectionLogger.h"
#include "game/core/connection/ResponseResults.h"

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

    /// Every answer of the game server carries its game data; one without, or with fields of the wrong types, is
    /// sent again rather than taken for the server's word.
    void checkAnswerData(const Value& data) const override { ResponseResults::checkData(data); }
};

} // namespace duzeva::game
