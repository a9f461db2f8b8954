#pragma once

#include "runtime/Object.h"

namespace duzeva::core {

/// Something that a `Ticker` calls at each of its ticks.
class ITickable : public virtual Object {
public:
    /// `deltaTime` is the wall-clock time since the tick before, in milliseconds. It includes any time spent paused.
    virtual void tick(double deltaTime) = 0;
};

} // namespace duzeva::core
