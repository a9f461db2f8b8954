/*
 * Counts a time down by the wall-clock steps of the shared ticker, which holds a reference to the
 * watchdog until its removal takes effect.
 */
#include "core/time/TimeoutWatchdog.h"

#include "core/time/Ticker.h"

namespace duzeva::core {

TimeoutWatchdog::TimeoutWatchdog(double timeoutMs, const Callback<>& timeoutCallback)
    : _remainingTime(timeoutMs), _timeoutCallback(timeoutCallback) {
    Ticker::EverySecond()->addTicker(this);
}

void TimeoutWatchdog::tick(double deltaTime) {
    _remainingTime -= deltaTime;
    // The null check covers a tick that still arrives after `destroy`, as removal waits for the
    // pass to end.
    if (_remainingTime < 0 && !_timeoutCallback.isNull()) {
        const Callback<> callback = _timeoutCallback;
        destroy();
        callback();
    }
}

void TimeoutWatchdog::destroy() {
    Ticker::EverySecond()->removeTicker(this);
    _timeoutCallback = nullptr;
}

} // namespace duzeva::core
