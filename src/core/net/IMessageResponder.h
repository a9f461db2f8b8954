#pragma once

#include "core/net/IRequestMessage.h"
#include "core/net/IResponseMessage.h"
#include "core/signals/Signal.h"

namespace duzeva::core {

class RequestVariables;

/// One request as its sender sees it. A request is resent until an answer parses, so either signal may come many times:
/// act on `onResponse` only when `success` is true. The listeners are dropped once the request is over.
class IMessageResponder : public virtual Object {
public:
    using ResponderSignal = Signal1<IMessageResponder*>;

    /// Whether an answer has parsed, whatever it says.
    virtual bool success() const = 0;
    /// Null until then.
    virtual Ref<IResponseMessage> response() const = 0;
    /// The last failure. A later success does not clear it.
    virtual const Value& error() const = 0;
    /// 0 when the last attempt got no answer.
    virtual int httpStatus() const = 0;
    /// The id that the server's proxy gave the last answer.
    virtual const std::optional<std::string>& cfRay() const = 0;
    virtual Ref<IRequestMessage> request() const = 0;
    /// How often the request has been sent, the first time included.
    virtual int resendCount() const = 0;
    /// The body of the last answer.
    virtual const std::optional<std::string>& getRawResponseData() const = 0;

    /// An answer arrived, whether or not it parsed.
    virtual ResponderSignal& onResponse() = 0;
    /// An attempt failed in transport.
    virtual ResponderSignal& onResponderError() = 0;
};

/// One request as its connection sees it.
class IResponder : public IMessageResponder {
public:
    virtual const RequestVariables& requestVariables() const = 0;
    /// The time that the next attempt carries, in milliseconds.
    virtual void setCurrentServerTime(double time) = 0;
    virtual void send() = 0;
    virtual void setMessageId(int id, const std::optional<std::string>& clientVersion,
                              const std::optional<std::string>& signature) = 0;
    /// Ends the request early. An attempt under way fails.
    virtual void close() = 0;
};

} // namespace duzeva::core
