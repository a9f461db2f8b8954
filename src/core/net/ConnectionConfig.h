/*
 * Holds the settings under which `QuillConnection` sends signed requests, and the error codes for
 * settings that are missing. The four texts are stored as plain strings, while the delays and the
 * log threshold start from defaults that a subclass may change.
 */
#pragma once

#include "core/net/ErrorObject.h"
#include "core/net/IConnectionConfig.h"

namespace duzeva::core {

/// A connection cannot be set up.
class ConnectionError final : public ErrorObject {
public:
    static constexpr int MISSING_API_URL = 100;
    static constexpr int MISSING_TOKEN = 101;
    static constexpr int MISSING_PLAYER_ID = 102;
    static constexpr int MISSING_CLIENT_VERSION = 103;

    static void describe(ClassBuilder<ConnectionError>& c);

    using ErrorObject::ErrorObject;
};

/// The settings of a logged-in player's connection, whose requests are signed.
class ConnectionConfig : public IConnectionConfig {
public:
    using Text = std::optional<std::string>;

    /// Throws a `ThrownError` with a `ConnectionError` for the first text that is absent.
    ConnectionConfig(const Text& apiUrl, const Text& token, const Text& playerId, const Text& clientVersion,
                     Ref<IConnectionLogger> logger = nullptr);

    const std::string& apiUrl() const override { return _apiUrl; }
    Ref<IConnectionLogger> logger() const override { return _logger; }
    bool requestPost() const override { return true; }
    int resendMessageDelay() const override { return _resendMessageDelay; }
    int resendMessageMaxDelay() const override { return _resendMessageMaxDelay; }
    // The field is a plain string, so this and the two getters below give an optional that holds a
    // value. `QuillConnection` relies on that when it calls `value()` on the token and the player
    // id.
    Text token() const override { return _token; }
    Text playerId() const override { return _playerId; }
    Text clientVersion() const override { return _clientVersion; }
    bool useAuthentication() const override { return true; }
    int logErrorAfterResendCountReachValue() const override { return _logErrorAfterResendCountReachValue; }

protected:
    int _resendMessageDelay = DEFAULT_RESEND_DELAY_MS;
    int _resendMessageMaxDelay = DEFAULT_RESEND_MAX_DELAY_MS;
    // With 0 every failed attempt is logged, since the count is already 1 after the first send.
    // `NEVER_LOG_RESENDS` turns this logging off.
    int _logErrorAfterResendCountReachValue = 0;

private:
    std::string _apiUrl;
    std::string _token;
    std::string _playerId;
    std::string _clientVersion;
    Ref<IConnectionLogger> _logger;
};

} // namespace duzeva::core
