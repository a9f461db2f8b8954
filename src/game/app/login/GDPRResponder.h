#pragma once

#include "core/log/ILogger.h"
#include "core/signals/Signal.h"

#include <optional>
#include <string>

namespace duzeva::core {
class ServerHttpRequest;
}

namespace duzeva::game {

/// Sends the player's answer about their data to the server, and tells whether it was stored. A request that gets no
/// reply is sent again, after a wait that grows with each attempt, until one comes; one whose replies stay unreadable
/// ends without success, so that the player can answer again.
class GDPRResponder final : public virtual Object {
public:
    static constexpr const char* GDPR_ACCEPT = "accept";
    static constexpr const char* GDPR_REJECT = "reject";
    static constexpr const char* GDPR_LATER = "later";
    /// The wait before the first resend and its growth, as the game connection's.
    static constexpr int RESEND_DELAY_MS = 5000;
    static constexpr int RESEND_DELAY_STEP_MS = 1000;
    static constexpr int RESEND_MAX_DELAY_MS = 10000;
    /// Replies that do not say whether the answer was stored, after which the request ends without success.
    static constexpr int MAX_UNREADABLE_REPLIES = 5;

    /// Starts the request, which keeps the responder alive.
    GDPRResponder(const std::string& answer, const std::string& pid, const std::string& token);

    /// Stops sending: `onComplete` is not raised.
    void close();

    bool success() const { return _success; }
    const std::optional<std::string>& message() const { return _message; }
    const std::optional<std::string>& httpErrorMessage() const { return _httpErrorMessage; }

    core::Signal1<GDPRResponder*> onComplete;

private:
    void onData(const std::string& data);
    void onError(const std::string& message);
    void resend();

    Ref<core::ILogger> _logger;
    Ref<core::ServerHttpRequest> _request;
    int _attempts = 0;
    int _unreadableReplies = 0;
    int _resendTimer = 0;
    bool _success = false;
    std::optional<std::string> _message;
    std::optional<std::string> _httpErrorMessage;
};

} // namespace duzeva::game
