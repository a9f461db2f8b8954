#pragma once

#include "core/net/IConnectionLogger.h"

namespace duzeva::core {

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
};

} // namespace duzeva::core
