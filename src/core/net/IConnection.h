#pragma once

#include "core/net/IConnectionLogger.h"
#include "core/net/IMessageResponder.h"

namespace duzeva::core {

/// A channel to one server address that delivers its requests in order, one at a time.
class IConnection : public virtual Object {
public:
    using ResponderSignal = IMessageResponder::ResponderSignal;

    /// In milliseconds. Until an answer has told the time, this is the local `AppTimer`.
    virtual double currentServerTime() const = 0;

    /// An answer parsed, whether it accepts the request or refuses it. The next request has not been sent yet.
    virtual ResponderSignal& onConnectionResponse() = 0;
    /// An attempt failed, and the next is scheduled.
    virtual ResponderSignal& onConnectionResend() = 0;
    /// An attempt went out.
    virtual ResponderSignal& onConnectionSend() = 0;

    virtual Ref<IConnectionLogger> logger() const = 0;

    /// Queues the message with the variables that it has now. Null on a closed connection.
    virtual Ref<IMessageResponder> sendRequestMessage(IRequestMessage* message) = 0;

    /// A disabled connection starts no request. Enabling it sends a waiting resend at once.
    virtual void setEnabled(bool value) = 0;

    /// For good: aborts the current request and drops the queue.
    virtual void close() = 0;
};

} // namespace duzeva::core
