#pragma once

#include "core/net/IRequestMessage.h"

#include <optional>
#include <string>

namespace duzeva::game {

/// The ways of logging in, as the server names them.
struct AuthMessageLoginType {
    static constexpr const char* REGISTRATION = "registration";
    static constexpr const char* EMAIL = "email";
    static constexpr const char* FACEBOOK = "facebook_access_token";
    static constexpr const char* FACEBOOK_LIMITED = "facebook_limited_login";
    static constexpr const char* APPLE = "apple_id";
    static constexpr const char* GUEST = "guest";
    static constexpr const char* TOKEN = "token";
    static constexpr const char* REMEMBER_ME_TOKEN = "remember_me_token";
};

/// A request to log in, or to link an account. Its sender adds the facts about the device and the build.
class AuthMessage : public core::IRequestMessage {
public:
    using Field = std::optional<std::string>;

    Value variables() const override;
    std::string action() const override { return {}; }
    std::string toString() const override;

    /// Who logs in: an e-mail address, a player id, or the id of an account elsewhere. A guest has none.
    const Field& identity() const { return _identity; }

    void setPlatform(Field platform) { _platform = std::move(platform); }
    void setDeviceId(Field deviceId) { _deviceId = std::move(deviceId); }
    void setUniqueDeviceId(Field deviceId) { _uniqueDeviceId = std::move(deviceId); }
    void setClientBuildVersion(Field version) { _clientBuildVersion = std::move(version); }
    void setRememberMeToken(Field token) { _rememberMeToken = std::move(token); }

protected:
    explicit AuthMessage(std::string loginType, Field identity = {}, Field loginToken = {});

private:
    std::string _loginType;
    Field _identity;
    Field _loginToken;
    Field _rememberMeToken;
    Field _platform;
    Field _deviceId;
    Field _uniqueDeviceId;
    Field _clientBuildVersion;
};

/// Asks for a new player without an account.
class GuestAuthMessage final : public AuthMessage {
public:
    GuestAuthMessage() : AuthMessage(AuthMessageLoginType::GUEST) {}
};

/// Asks for a new player with an e-mail account.
class CreateAccountAuthMessage final : public AuthMessage {
public:
    CreateAccountAuthMessage(const std::string& email, const std::string& password)
        : AuthMessage(AuthMessageLoginType::REGISTRATION, email, password) {}
};

/// Logs in with an address and its password, or with a player id and its login token.
class LogInAuthMessage final : public AuthMessage {
public:
    LogInAuthMessage(const std::string& loginType, const Field& id, const Field& loginToken)
        : AuthMessage(loginType, id, loginToken) {}
};

/// Logs in with the proof that the social network gave.
class FBAuthMessage final : public AuthMessage {
public:
    FBAuthMessage(const std::string& facebookId, const std::string& accessToken, bool isLimited)
        : AuthMessage(isLimited ? AuthMessageLoginType::FACEBOOK_LIMITED : AuthMessageLoginType::FACEBOOK, facebookId,
                      accessToken) {}
};

/// Logs in with the proof that Apple gave.
class AppleAuthMessage final : public AuthMessage {
public:
    AppleAuthMessage(const std::string& appleId, const std::string& accessToken)
        : AuthMessage(AuthMessageLoginType::APPLE, appleId, accessToken) {}
};

/// Logs in with a player id and its remember-me token.
class RememberMeLogInAuthMessage final : public AuthMessage {
public:
    RememberMeLogInAuthMessage(const std::string& loginType, const Field& id, const Field& rememberMeToken)
        : AuthMessage(loginType, id) {
        setRememberMeToken(rememberMeToken);
    }
};

/// Asks for a mail with which the account's password can be reset.
class RecoverEmailMessage final : public core::IRequestMessage {
public:
    explicit RecoverEmailMessage(std::string email) : _email(std::move(email)) {}

    Value variables() const override { return Value::map({{"email", _email}}); }
    std::string action() const override { return {}; }
    /// Shows no address, which names a person.
    std::string toString() const override { return "[RecoverEmailMessage action:'null' email:'***' ]"; }

private:
    std::string _email;
};

/// Asks for the player's account to be deleted. The address and the connection's headers say all.
class DeleteAccountMessage final : public core::IRequestMessage {
public:
    Value variables() const override { return Value::map(); }
    std::string action() const override { return {}; }
    std::string toString() const override { return "[DeleteAccountMessage action:'null' ]"; }
    /// The server answers when the deletion is due.
    void checkAnswerData(const Value& data) const override;
};

/// Takes back a `DeleteAccountMessage`.
class CancelAccountDeletionMessage final : public core::IRequestMessage {
public:
    Value variables() const override { return Value::map(); }
    std::string action() const override { return {}; }
    std::string toString() const override { return "[CancelAccountDeletionMessage action:'null' ]"; }
    /// The server answers an object, empty or not.
    void checkAnswerData(const Value& data) const override;
};

} // namespace duzeva::game
