/*
 * Turns host snapshots into states that change step by step. Each `advance` takes one snapshot,
 * queues button changes and reports the oldest, and puts off the lifting of fingers that were
 * never seen down. The button and touch getters read what the last `advance` left.
 */
#include "zentile2d/input/GHostInputReader.h"

#include <algorithm>

namespace duzeva::zentile {

namespace {

bool isLifted(const host::Touch& touch) {
    return touch.phase == host::TouchPhase::Ended || touch.phase == host::TouchPhase::Canceled;
}

} // namespace

void GHostInputReader::Button::advance(const host::ButtonState& actual, host::Vector2 position) {
    const auto change = [&](bool isPress) {
        waiting.push_back({isPress, position});
        isHeld = isPress;
    };
    // Both flags leave the order open, so it follows from the last known state. A button that was
    // up and is held now gets press, release and press; one that is up again gets only the first
    // two.
    if (actual.wentDown && actual.wentUp) {
        change(!isHeld);
        change(!isHeld);
        if (isHeld != actual.held) {
            change(actual.held);
        }
    } else if (actual.wentDown || actual.wentUp) {
        change(actual.wentDown);
    }
    isHeld = actual.held;

    if (waiting.empty()) {
        reported = {.held = actual.held};
        return;
    }
    // One change leaves the queue per call, so a click within one frame is a press now and a
    // release in the next call.
    const Change next = waiting.front();
    waiting.pop_front();
    reported = {.wentDown = next.isPress, .wentUp = !next.isPress, .held = next.isPress};
    changedAt = next.position;
}

void GHostInputReader::advance() {
    const host::InputSnapshot& snapshot = source();
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        _buttons[i].advance(snapshot.buttons[i], snapshot.mousePosition);
    }
    advanceTouches(snapshot.touches);
}

void GHostInputReader::advanceTouches(const std::vector<host::Touch>& actual) {
    // The postponed lifts open the new list, and the old list is kept for comparison.
    const std::vector<host::Touch> previous = std::exchange(_touches, std::exchange(_liftedEarly, {}));
    for (host::Touch touch : actual) {
        const bool wasDown = std::ranges::any_of(
            previous, [&](const host::Touch& known) { return known.fingerId == touch.fingerId && !isLifted(known); });
        // A finger that arrives already lifted is reported as `Began` now and with its real phase
        // in the next call.
        if (isLifted(touch) && !wasDown) {
            _liftedEarly.push_back(touch);
            touch.phase = host::TouchPhase::Began;
        }
        _touches.push_back(touch);
    }
}

host::Vector2 GHostInputReader::getMousePosition() const {
    const Button& primary = _buttons.front();
    // A delayed change of the first button is reported where it happened, not where the pointer is
    // by now.
    return primary.reported.wentDown || primary.reported.wentUp ? primary.changedAt : source().mousePosition;
}

host::ButtonState GHostInputReader::stateOf(int button) const {
    const bool exists = button >= 0 && button < std::ssize(_buttons);
    return exists ? _buttons[static_cast<std::size_t>(button)].reported : host::ButtonState{};
}

} // namespace duzeva::zentile
