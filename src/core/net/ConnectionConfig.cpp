/*
 * Holds a connection's settings and cannot be built without its texts: each goes through
 * `required`, which throws a `ConnectionError` with a code of its own when the text is absent.
 */
#include "core/net/ConnectionConfig.h"

#include "core/net/AbstractError.h"

namespace duzeva::core {

namespace {

// Only an absent text is refused; an empty one passes.
std::string required(const std::optional<std::string>& text, const char* message, int code) {
    if (!text) {
        throw ThrownError(make<ConnectionError>(message, code));
    }
    return *text;
}

} // namespace

void ConnectionError::describe(ClassBuilder<ConnectionError>& c) {
    c.base<ErrorObject>().path("com.quillmark.client.core.net.connection.ConnectionError");
}

// With several texts missing, the one whose member is declared first in the class decides which
// error is thrown.
ConnectionConfig::ConnectionConfig(const Text& apiUrl, const Text& token, const Text& playerId,
                                   const Text& clientVersion, Ref<IConnectionLogger> logger)
    : _apiUrl(required(apiUrl, "Missing apiUrl.", ConnectionError::MISSING_API_URL)),
      _token(required(token, "Missing token.", ConnectionError::MISSING_TOKEN)),
      _playerId(required(playerId, "Missing playerId.", ConnectionError::MISSING_PLAYER_ID)),
      _clientVersion(required(clientVersion, "Missing clientVersion.", ConnectionError::MISSING_CLIENT_VERSION)),
      _logger(DummyLogger::unless(std::move(logger))) {}

} // namespace duzeva::core
