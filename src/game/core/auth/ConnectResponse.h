#pragma once

#include "game/core/auth/AuthProvider.h"
#include "runtime/Object.h"
#include "runtime/Value.h"

#include <optional>
#include <string>

namespace duzeva::game {

/// How an attempt to link the player to an account turned out.
class ConnectResponse final : public virtual Object {
public:
    /// `data` is the data of the server's answer.
    ConnectResponse(AuthProvider provider, const Value& data);

    bool isConnected() const { return _connectResult == "ok"; }

    /// The account belongs to another player.
    bool isConflict() const { return _connectResult == "conflict"; }

    const std::optional<std::string>& supportUrl() const { return _supportUrl; }

    bool isEmail() const { return _provider == AuthProvider::PORTAL; }
    bool isFb() const { return _provider == AuthProvider::FACEBOOK; }
    bool isApple() const { return _provider == AuthProvider::APPLE; }

private:
    AuthProvider _provider;
    std::string _connectResult;
    std::optional<std::string> _supportUrl;
};

} // namespace duzeva::game
