#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::core {

class ErrorMessage;

/// One answer of a server, out of its envelope.
class IResponseMessage : public virtual Object {
public:
    /// Whether the server accepted and carried out the request. This alone decides, with or without an error part.
    virtual bool isOk() const = 0;
    /// Null when the envelope has no "error" field.
    virtual Ref<ErrorMessage> error() const = 0;
    /// The server's clock in milliseconds: -1 when it sent none, and NaN when what it sent is no number.
    virtual double time() const = 0;
    virtual const Value& data() const = 0;
    /// The answer exactly as it was received.
    virtual const std::string& rawResponseData() const = 0;
};

} // namespace duzeva::core
