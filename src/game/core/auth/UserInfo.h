/*
 * Holds the facts of one login unchanged: the constructor fills them and there are no setters, so
 * another login needs a new object.
 */
#pragma once

#include "game/core/auth/IUserInfo.h"

namespace duzeva::game {

/// What a successful login says about the player.
class UserInfo final : public IUserInfo {
public:
    // Takes its arguments by value and moves them in, so a caller that passes temporaries pays for
    // no copy.
    UserInfo(std::string playerId, std::string token, std::string apiUrl, Value loginData, AuthProvider authProvider)
        : _playerId(std::move(playerId)),
          _token(std::move(token)),
          _apiUrl(std::move(apiUrl)),
          _loginData(std::move(loginData)),
          _authProvider(authProvider) {}

    // The getters return references into this object, valid only while it lives.
    const std::string& playerId() const override { return _playerId; }
    const std::string& token() const override { return _token; }
    const std::string& apiUrl() const override { return _apiUrl; }
    const Value& loginData() const override { return _loginData; }
    AuthProvider authProvider() const override { return _authProvider; }

private:
    std::string _playerId;
    std::string _token;
    std::string _apiUrl;
    Value _loginData;
    AuthProvider _authProvider;
};

} // namespace duzeva::game
