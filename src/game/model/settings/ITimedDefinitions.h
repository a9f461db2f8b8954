#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

/// Puts the definitions' time-limited overrides in force, and takes them back.
class ITimedDefinitions : public virtual Object {
public:
    /// Applies the overrides that hold now, and follows the server's clock from then on.
    virtual void initialize() = 0;
};

} // namespace duzeva::game
