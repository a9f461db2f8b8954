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
};

} // namespace duzeva::core
