/*
 * Fires its own trigger signal for as long as the button is held, timed by a list of steps. A
 * press registers a frame listener, and `updateTime` then compares the UI time with the current
 * step on each frame. A release, the pointer leaving, a different list or disposal ends the hold.
 * `_lastTime` doubles as the sign that a hold is on.
 */
#include "ui/control/button/HoldDownButton.h"

#include "host/Random.h"
#include "runtime/Number.h"
#include "ui/base/UIFramework.h"
#include "ui/base/UIHitZone.h"
#include "ui/util/UITime.h"

namespace duzeva::ui {

void TriggerTime::describe(ClassBuilder<TriggerTime>& c) {
    c.property("ms", &TriggerTime::ms).property("repeat", &TriggerTime::repeat);
}

HoldDownButton::HoldDownButton(UIFactory* factory) : Button(factory) {
    _interaction->onMouseDown().add(bound(this, &HoldDownButton::startHold));
    _interaction->onMouseUp().add(bound(this, &HoldDownButton::stopHold));
    _interaction->onMouseOut().add(bound(this, &HoldDownButton::stopHold));
}

void HoldDownButton::describe(ClassBuilder<HoldDownButton>& c) {
    c.base<Button>().property("triggerTimes", &HoldDownButton::triggerTimes, &HoldDownButton::setTriggerTimes);
}

void HoldDownButton::setTriggerTimes(const std::vector<Ref<TriggerTime>>& steps) {
    if (_triggerTimes != steps) {
        _triggerTimes = steps;
        // The current index belongs to the old list and could lie beyond the end of the new one.
        stopHold();
    }
}

void HoldDownButton::startHold() {
    if (_triggerTimes.empty()) {
        _onTriggered.dispatch();
        return;
    }
    _framework->addFrameListener(bound(this, &HoldDownButton::updateTime));
    _currentTriggerIdx = 0;
    _lastTime = _framework->uiTime()->elapsedTimeInMs();
    // Checked at once, so a first step with a wait of 0 fires on the press itself.
    updateTime();
}

void HoldDownButton::updateTime() {
    if (!_lastTime) {
        return;
    }
    const Ref step = _triggerTimes[_currentTriggerIdx];
    // Waits count from the last due time, not from the frame that noticed it, so late frames add
    // no drift. With a single step of 500 and then a repeating one of 100, triggers fall due at
    // 500, 600 and 700 after the press.
    if (_framework->uiTime()->elapsedTimeInMs() - *_lastTime < step->ms) {
        return;
    }
    _onTriggered.dispatch();
    // A listener may have ended the hold, by disabling the button for instance.
    if (!_lastTime) {
        return;
    }
    *_lastTime += step->ms;
    // A repeating step never advances the index; running past the last step ends the hold.
    if (!step->repeat && ++_currentTriggerIdx == _triggerTimes.size()) {
        stopHold();
    }
}

void HoldDownButton::stopHold() {
    _framework->removeFrameListener(bound(this, &HoldDownButton::updateTime));
    _lastTime.reset();
}

void HoldDownButton::dispose() {
    _onTriggered.removeAll();
    stopHold();
    Button::dispose();
}

TestHoldDownButton::TestHoldDownButton(UIFactory* factory) : HoldDownButton(factory) {
    onTriggered().add(bound(this, &TestHoldDownButton::changeText));
}

void TestHoldDownButton::changeText() {
    setText(std::to_string(roundToInt(host::random().next() * 1000)));
}

} // namespace duzeva::ui
