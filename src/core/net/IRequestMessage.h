#pragma once

#include "runtime/Object.h"

namespace duzeva::core {

/// One request to a server: an action and its named variables.
class IRequestMessage : public virtual Object {
public:
    /// A map. Lists and maps in it travel as JSON, everything else as its text.
    virtual Value variables() const = 0;

    /// Travels as the variable "a"; empty for none.
    virtual std::string action() const = 0;

    /// Goes into logs, the remote one too: it must never show a token or a password.
    std::string toString() const override = 0;

    /// Throws when the data of an accepted answer lacks what this request needs, or holds it with types that it
    /// cannot have. Such an answer is as unreadable as a garbled one, and the connection sends the request again.
    /// By default any data will do.
    virtual void checkAnswerData(const Value& data) const { (void)data; }
};

} // namespace duzeva::core
