#pragma once

#include "runtime/Object.h"

namespace duzeva::core {

/// One action of the player, as the server is told of it. The three values are read when the task is sent, not when it
/// is queued.
class ITask : public virtual Object {
public:
    /// The server module that handles the task.
    virtual std::string module() const = 0;
    virtual std::string action() const = 0;
    /// A map, or null.
    virtual Value params() const = 0;
};

} // namespace duzeva::core
