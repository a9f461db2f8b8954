/*
 * Moves a property from its current value to a target value, with a write per frame. `start` takes
 * the end points and subscribes `updateProgress`, which measures progress against the UI clock.
 * The tween ends in `stop`, either directly or by way of `finish`, and that unsubscribes it and
 * then dispatches `onStop`.
 */
#include "ui/util/UITween.h"

#include "host/FrameLoop.h"
#include "ui/base/UIFramework.h"
#include "ui/util/UITime.h"

#include <cmath>

namespace duzeva::ui {

namespace {

/// Eased progress beyond this counts as the end.
constexpr double ARRIVED = 0.9999;

} // namespace

ValuePoint ValuePoint::from(Object* target, std::string_view property, double end) {
    const double start = readProperty(target, property).asDouble();
    return {start, end, end - start};
}

UITween::UITween(UIFramework* framework) : _framework(framework) {}

double UITween::defaultUITween(double progress) {
    // Halfway through the time this gives 1 - 0.0625 = 0.9375.
    return 1 - std::pow(progress - 1, 4);
}

void UITween::start(double targetValue, int durationMs, Easing easing) {
    if (_running) {
        return;
    }
    if (durationMs == 0) {
        writeProperty(&*target, property, targetValue);
        return;
    }
    _valuePoint = ValuePoint::from(&*target, property, targetValue);
    _startTime = _framework->uiTime()->elapsedTimeInMs();
    _endTime = _startTime + durationMs;
    // An empty easing replaces the default as well, and the motion is then linear.
    transitionFunc = std::move(easing);
    _running = true;
    _framework->addFrameListener(bound(this, &UITween::updateProgress));
}

void UITween::updateProgress() {
    if (!target) {
        stop();
    }
    // A tween that was stopped earlier in this frame still gets this one call.
    if (!_running) {
        return;
    }
    const double now = _framework->uiTime()->elapsedTimeInMs();
    if (_endTime <= now) {
        finish();
        return;
    }
    const double linear = (now - _startTime) / (_endTime - _startTime);
    const double eased = std::max(transitionFunc ? transitionFunc(linear) : linear, 0.0);
    // The default easing passes 0.9999 at nine tenths of the time, so a tween of 1000 ms ends soon
    // after 900 ms.
    if (eased > ARRIVED) {
        finish();
        return;
    }
    writeProperty(target, property, _valuePoint.start + eased * _valuePoint.diff);
    if (atDisplayRate) {
        host::askDisplayRate();
    }
}

void UITween::finish() {
    writeProperty(&*target, property, _valuePoint.end);
    stop();
}

void UITween::stop() {
    if (!_running) {
        return;
    }
    _running = false;
    _framework->removeFrameListener(bound(this, &UITween::updateProgress));
    // Dispatched last, so that a listener finds the tween idle and can start it again.
    onStop.dispatch();
}

} // namespace duzeva::ui
