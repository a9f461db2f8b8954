#pragma once

#include "core/log/ILogger.h"
#include "core/signals/Signal.h"

#include <optional>
#include <string>

namespace duzeva::game {

/// Sends the player's answer about their data to the server, once, and tells whether it was stored.
class GDPRResponder final : public virtual Object {
public:
    static constexpr const char* GDPR_ACCEPT = "accept";
    static constexpr const char* GDPR_REJECT = "reject";
    static constexpr const char* GDPR_LATER = "later";

    /// Starts the request, which keeps the responder alive.
    GDPRResponder(const std::string& answer, const std::string& pid, const std::string& token);

    bool success() const { return _success; }
    const std::optional<std::string>& message() const { return _message; }
    const std::optional<std::string>& httpErrorMessage() const { return _httpErrorMessage; }

    core::Signal1<GDPRResponder*> onComplete;

private:
    void onData(const std::string& data);
    void onError(const std::string& message);

    Ref<core::ILogger> _logger;
    bool _success = false;
    std::optional<std::string> _message;
    std::optional<std::string> _httpErrorMessage;
};

} // namespace duzeva::game
