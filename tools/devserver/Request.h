#pragma once

#include "runtime/Exception.h"

#include <cstdint>
#include <map>
#include <string>

namespace duzeva::devserver {

using PlayerId = std::int64_t;

/// A form that the client has posted.
struct Request {
    std::map<std::string, std::string> fields;
    /// The two session headers; empty when they were not sent.
    std::string token;
    std::string playerId;
    /// The body as it was posted, for the requests that are not forms.
    std::string body;
    /// The server's clock when the request arrived.
    std::int64_t timeMs = 0;
    /// The path that was posted to, such as "/login".
    std::string path;

    /// Empty for a field that is missing, and for "null", which is how the client writes an absent value.
    std::string field(const std::string& name) const {
        const auto found = fields.find(name);
        return found == fields.end() || found->second == "null" ? std::string() : found->second;
    }
};

/// Those of the client's error codes that the stand-in has a use for.
enum class ErrorCode {
    InvalidOrExpired = 1005,
    UnsupportedLogin = 1007,
    BadRequest = 1009,
    BadSignature = 3004,
    SocialRegistrationUnsupported = 4001,
    Account = 7100,
};

/// Turns a request down. Nothing that it did is kept, and the client gets "ok" false with this code and message.
class Refusal : public Exception {
public:
    Refusal(ErrorCode code, const std::string& message) : Exception(message), code(code) {}

    ErrorCode code;
};

/// Turns down a request of a player whose deletion has come due, and has the player deleted. Unlike any other
/// refusal, that deletion is kept.
class PlayerRemoval : public Refusal {
public:
    explicit PlayerRemoval(PlayerId player)
        : Refusal(ErrorCode::InvalidOrExpired, "This account has been deleted."), player(player) {}

    PlayerId player;
};

} // namespace duzeva::devserver
