/*
 * Keeps one clock and one timer class for the process, starting with defaults that use the host
 * clock and an interval timer. Timers are created from whichever class is installed at the moment
 * of the request.
 */
#include "ui/util/TimeUtils.h"

#include "core/time/IdTimer.h"
#include "host/Clock.h"

namespace duzeva::ui {

namespace {

struct TimePlatform {
    Ref<ITime> time = make<LogicTime>();
    const Class* timerClass = &classOf<LogicTimer>();
};

TimePlatform& installed() {
    static auto* const platform = new TimePlatform();
    return *platform;
}

} // namespace

double LogicTime::getTimestamp() const {
    return host::clock().timestampMs();
}

void LogicTimer::init(const Callback<>& callback, int delayMs, bool repeat) {
    // Ends an earlier run first; called any later, it would wipe the new callback.
    stop();
    _callback = callback;
    _repeat = repeat;
    _timerId = core::IdTimer::setInterval(bound(this, &LogicTimer::execute), delayMs);
}

void LogicTimer::execute() {
    // The copy is needed because stop clears the member. Stopping before the call also lets the
    // callback start this timer again without having the new run cancelled.
    const Callback<> callback = _callback;
    if (!_repeat || callback.isDead()) {
        stop();
    }
    callback();
}

void LogicTimer::stop() {
    core::IdTimer::clearInterval(std::exchange(_timerId, 0));
    _callback = nullptr;
}

void TimeUtils::init(ITime* time, const Class& timerClass) {
    // The installed class itself serves as the mark of initialization, so reset makes init
    // possible again.
    if (installed().timerClass != &classOf<LogicTimer>()) {
        throw Exception("Timer already initialized!");
    }
    installed() = {time, &timerClass};
}

void TimeUtils::reset() {
    installed() = {};
}

Ref<ITime> TimeUtils::getTime() {
    return installed().time;
}

Ref<ITimer> TimeUtils::onNextFrameTimer(const Callback<>& callback) {
    const Ref timer = cast<ITimer>(installed().timerClass->create());
    timer->init(callback, 0, false);
    return timer;
}

} // namespace duzeva::ui
