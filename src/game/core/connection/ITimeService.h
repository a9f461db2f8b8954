#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

/// The server's clock.
class ITimeService : public virtual Object {
public:
    /// Milliseconds since 1970, as the server counts them. NaN before the game has connected.
    virtual double currentServerTime() const = 0;
};

} // namespace duzeva::game
