/*
 * Drives a clock and its timeouts from the engine's update signal, to which it is subscribed from
 * the constructor until `dispose`, which leaves a null `_engine` as its mark.
 */
#include "ui/util/UITime.h"

#include "runtime/Number.h"
#include "ui/base/IUIEngine.h"

namespace duzeva::ui {

UITime::UITime(IUIEngine* engine) : _engine(engine) {
    _engine->onUpdate().add(bound(this, &UITime::onUpdate));
}

int UITime::elapsedTimeInMs() const {
    return roundToInt(_elapsedTimeInMs);
}

int UITime::setTimeout(const Callback<>& callback, double delayMs) {
    _timeouts.push_back({++_timeoutId, delayMs, callback});
    return _timeoutId;
}

void UITime::clearTimeout(int handle) {
    for (TimeData& timeout : _timeouts) {
        if (timeout.handle == handle) {
            // Only marked here, since a callback may call this while `onUpdate` walks the list by
            // index.
            timeout.remove = true;
            return;
        }
    }
}

void UITime::onUpdate(double frameTimeMs) {
    _elapsedTimeInMs += frameTimeMs;
    // A callback may add timeouts, or dispose this clock.
    for (std::size_t i = _timeouts.size(); i-- > 0 && _engine;) {
        TimeData& timeout = _timeouts[i];
        if (timeout.remove) {
            _timeouts.erase(_timeouts.begin() + i);
            continue;
        }
        // With frames of 16 ms, a delay of 40 goes to 24, 8 and -8, and so fires in the third
        // frame.
        timeout.delayLeft -= frameTimeMs;
        if (timeout.delayLeft <= 0) {
            timeout.remove = true;
            // Copied because the callback may add a timeout or dispose the clock, and either can
            // invalidate `timeout`.
            const Callback<> callback = timeout.callback;
            callback();
        }
    }
}

void UITime::dispose() {
    if (!_engine) {
        return;
    }
    _engine->onUpdate().remove(bound(this, &UITime::onUpdate));
    _engine = nullptr;
    _timeouts.clear();
}

} // namespace duzeva::ui
