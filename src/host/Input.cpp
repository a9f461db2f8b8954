/*
 * Window events edit `_gathered` alone, and readers see `_current`, which changes only when
 * `beginFrame` copies the one into the other. The copy comes first; then `_gathered` loses what
 * belongs to a single frame, while held buttons, the mouse position and the fingers still down
 * carry over.
 */
#include "host/Input.h"

#include <algorithm>

namespace duzeva::host {

namespace {

bool isLifted(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

bool isButton(int index) {
    return index >= 0 && index < InputSnapshot::BUTTON_COUNT;
}

} // namespace

ButtonState InputSnapshot::button(int index) const {
    return isButton(index) ? buttons[index] : ButtonState{};
}

bool InputSnapshot::backKeyDown() const {
    return std::ranges::find(keys, Key::Escape, &KeyPress::key) != keys.end();
}

std::string InputSnapshot::typedText() const {
    std::string text;
    for (const KeyPress& press : keys) {
        text += press.text;
    }
    return text;
}

InputSnapshot& Input::beginFrame() {
    _current = _gathered;

    for (ButtonState& button : _gathered.buttons) {
        button = {.held = button.held};
    }
    _gathered.scrollDelta = {};
    _gathered.keys.clear();
    // The snapshot already holds the lifted fingers, so they show once, and their ids no longer
    // match in `setTouch`.
    std::erase_if(_gathered.touches, isLifted);
    for (Touch& touch : _gathered.touches) {
        touch.phase = TouchPhase::Stationary;
    }
    return _current;
}

void Input::moveMouse(Vector2 position) {
    _gathered.mousePosition = position;
}

void Input::setButton(int button, bool down) {
    // A repeated report of the same state is dropped, so the two edge flags mark real changes
    // only.
    if (!isButton(button) || _gathered.buttons[button].held == down) {
        return;
    }
    ButtonState& state = _gathered.buttons[button];
    state.held = down;
    // Edges add up until the next frame: down then up between two frames leaves both flags set and
    // `held` false.
    state.wentDown |= down;
    state.wentUp |= !down;
}

void Input::scroll(Vector2 notches) {
    _gathered.scrollDelta.x += notches.x * WHEEL_NOTCH;
    _gathered.scrollDelta.y += notches.y * WHEEL_NOTCH;
}

void Input::setTouch(int fingerId, Vector2 position, TouchPhase phase) {
    const auto touch = std::ranges::find(_gathered.touches, fingerId, &Touch::fingerId);
    if (touch == _gathered.touches.end()) {
        _gathered.touches.push_back({fingerId, position, phase});
        return;
    }
    touch->position = position;
    // `Began` outlasts a move, or the frame would miss that the finger came down; lifting still
    // replaces it.
    const bool movedInItsFirstFrame = touch->phase == TouchPhase::Began && phase == TouchPhase::Moved;
    if (!movedInItsFirstFrame) {
        touch->phase = phase;
    }
}

void Input::pressKey(Key key, bool shift) {
    _gathered.keys.push_back({.key = key, .shift = shift});
}

void Input::typeText(std::string text) {
    _gathered.keys.push_back({.key = Key::Text, .text = std::move(text)});
}

} // namespace duzeva::host
