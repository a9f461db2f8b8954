#pragma once

#include "core/time/ITickable.h"
#include "runtime/Callback.h"

namespace duzeva::core {

/// Calls back once, at the first tick of the every-second ticker after its time has passed. Unlike a timeout, it also
/// counts the time for which the application was paused.
class TimeoutWatchdog final : public ITickable {
public:
    TimeoutWatchdog(double timeoutMs, const Callback<>& timeoutCallback);

    void tick(double deltaTime) override;
    /// The callback is never called after this.
    void destroy();

private:
    double _remainingTime;
    Callback<> _timeoutCallback;
};

} // namespace duzeva::core
