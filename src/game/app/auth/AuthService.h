#pragma once

#include "core/log/ILogger.h"
#include "game/app/auth/AuthGateway.h"
#include "game/app/login/LoginLocaKeys.h"
#include "game/core/auth/AuthConfig.h"

namespace duzeva::core {
class ErrorMessage;
} // namespace duzeva::core

namespace duzeva::game {

class ILocalization;

/// The credentials in the answer to a login that succeeded.
struct AuthResponse {
    explicit AuthResponse(const core::IResponseMessage& response);

    Value data;
    std::optional<std::string> pid;
    std::optional<std::string> token;
    std::optional<std::string> rememberMeToken;
};

/// The client of the login gateway. It keeps what the last login came to, and explains refusals to the player.
class AuthService final : public AuthGateway {
public:
    using Responder = Ref<core::IMessageResponder>;

    static constexpr const char* MSG_IO_ERROR = LoginLocaKeys::LOG022;
    static constexpr const char* MSG_INVALID_OR_EXPIRED = LoginLocaKeys::LOG023;
    static constexpr const char* MSG_WRONG_SERVER_ANSWER = LoginLocaKeys::LOG024;
    static constexpr const char* MSG_GENERAL_SERVER_ERROR = LoginLocaKeys::LOG025;
    static constexpr const char* MSG_EMAIL_SENT = LoginLocaKeys::LOG026;
    static constexpr const char* MSG_AUTH_FAILED = LoginLocaKeys::LOG027;
    static constexpr const char* MSG_LOGIN_FAILED = LoginLocaKeys::LOG028;
    static constexpr const char* MSG_RELOAD = LoginLocaKeys::LOG029;
    static constexpr const char* MSG_UPDATE = LoginLocaKeys::LOG030;
    static constexpr const char* MSG_UPDATE_NEEDED = LoginLocaKeys::LOG031;
    static constexpr const char* MSG_UPDATE_FULL = LoginLocaKeys::LOG032;
    static constexpr const char* MSG_FACEBOOK_REGISTRATION_NOT_SUPPORTED = LoginLocaKeys::LOG058;

    static constexpr int INVALID_OR_EXPIRED = 1005;
    static constexpr int CLIENT_TOO_OLD = 3003;
    static constexpr int PLAYER_STOPPED = 3005;
    static constexpr int FACEBOOK_REGISTRATION_NOT_SUPPORTED = 4001;
    static constexpr int LOGIN_GAME_SERVER_SENT_INVALID_JSON = 7001;
    static constexpr int LOGIN_GAME_SERVER_IO_ERROR = 7002;
    static constexpr int PORTAL_GENERAL_ERROR = 7100;
    static constexpr int PORTAL_AUTH_INVALID_JSON = 7131;
    static constexpr int PORTAL_AUTH_IO_ERROR = 7132;

    AuthService(const std::string& loginUrl, std::string lostPasswordUrl, std::string appVersion, std::string platform);

    Responder loginGuest();
    Responder loginInEmail(const std::string& username, const std::string& password);

    /// Creates the account, and logs its new player in.
    Responder loginSingIn(const std::string& username, const std::string& password);
    Responder loginFB(const std::string& facebookId, const std::string& accessToken, bool isLimited);
    Responder loginApple(const std::string& appleId, const std::string& accessToken);
    Responder loginViaLoginToken(AuthConfig* config);
    Responder loginViaRememberMeToken(AuthConfig* config);

    /// The answer reaches the listeners, and leaves the login as it is.
    Responder recoverEmail(const std::string& email);

    /// The record of the latest login, which its answer fills.
    const Ref<AuthConfig>& config() const { return _config; }

    /// The data of the latest login that succeeded.
    const Value& loginData() const { return _loginData; }

    /// The connection of the logins: it resends a login that got no answer until one comes, and tells of each resend.
    core::IConnection& loginConnection() const { return *_connection; }

    /// Shows the alert for a refusal. `complete` runs when the player confirms it, where it can be confirmed at all.
    void generateCommonError(const core::ErrorMessage& error, const Callback<>& complete) const;

private:
    Responder startLogin(AuthProvider provider, AuthMessage* message);
    Responder sendMessage(AuthMessage* message);
    void onLoginResponse(core::IMessageResponder* responder);
    void onConnectionResponse(core::IMessageResponder* responder);
    void parseLoginData(const AuthResponse& response);
    /// Stores the login just made on the device.
    void keepLogin() const;
    void showNeedUpdateMessage(const std::string& identity, const Callback<>& complete) const;
    void showDieMessage(const std::string& identity, const std::string& message, int code) const;
    std::string textOf(const char* key) const;

    Ref<core::ILogger> _logger;
    Ref<ILocalization> _localization;
    std::string _lostPasswordUrl;
    Ref<core::IConnection> _connection;
    Ref<core::IConnection> _lostPasswordConnection;
    Ref<AuthConfig> _config;
    Value _loginData;
};

} // namespace duzeva::game
