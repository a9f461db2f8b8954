#pragma once

#include "game/core/auth/AuthProvider.h"
#include "runtime/Object.h"

namespace duzeva::game {

/// The logged-in player. A text that the login answer lacked is empty.
class IUserInfo : public virtual Object {
public:
    virtual const std::string& playerId() const = 0;
    /// The session token. Never log it.
    virtual const std::string& token() const = 0;
    /// The address of this player's game server.
    virtual const std::string& apiUrl() const = 0;
    /// The whole login answer.
    virtual const Value& loginData() const = 0;
    virtual AuthProvider authProvider() const = 0;
};

} // namespace duzeva::game
