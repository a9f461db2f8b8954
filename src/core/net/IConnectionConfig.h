#pragma once

#include "core/net/IConnectionLogger.h"

#include <functional>

namespace duzeva::core {

/// Checks the data of an accepted answer; throws when it is not what the request needs.
using AnswerCheck = std::function<void(const Value& data)>;

/// Where a connection sends, as whom, and how it resends and logs.
class IConnectionConfig : public virtual Object {
public:
    static constexpr int DEFAULT_RESEND_DELAY_MS = 5000;
    static constexpr int DEFAULT_RESEND_MAX_DELAY_MS = 10000;
    /// For `logErrorAfterResendCountReachValue`.
    static constexpr int NEVER_LOG_RESENDS = -1;

    /// The one address of every request.
    virtual const std::string& apiUrl() const = 0;
    /// May be null.
    virtual Ref<IConnectionLogger> logger() const = 0;
    /// False sends GET requests.
    virtual bool requestPost() const = 0;

    /// Both in milliseconds.
    virtual int resendMessageDelay() const = 0;
    virtual int resendMessageMaxDelay() const = 0;

    /// These three are there when `useAuthentication` is true.
    virtual std::optional<std::string> token() const = 0;
    virtual std::optional<std::string> playerId() const = 0;
    virtual std::optional<std::string> clientVersion() const = 0;

    /// Whether requests carry the token and the player id, and are numbered and signed.
    virtual bool useAuthentication() const = 0;

    /// From which attempt on a failure, and the success that follows it, are logged.
    virtual int logErrorAfterResendCountReachValue() const = 0;

    /// Throws when the data of an accepted answer is not what every answer of this connection carries; the request
    /// is then sent again, as after a garbled answer. By default any data will do.
    virtual void checkAnswerData(const Value& data) const { (void)data; }
};

} // namespace duzeva::core
