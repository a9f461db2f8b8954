/*
 * Turns the host's touch snapshot into a list of pooled inputs, dispatched in each update that has
 * a touch. A finger is matched to its entry by id, so each input carries both its previous and its
 * current state.
 */
#include "platform/services/HostTouchInteraction.h"

#include "host/Input.h"
#include "zentile2d/Zentile2D.h"

namespace duzeva::platform {

using ui::TouchInput;

namespace {

void record(TouchInput& input, const host::Touch& touch) {
    const bool isMoving = touch.phase == host::TouchPhase::Moved || touch.phase == host::TouchPhase::Stationary;
    input.currentType = isMoving ? TouchInput::MOVING : TouchInput::OTHER;
    input.currentX = touch.position.x;
    input.currentY = touch.position.y;
}

} // namespace

HostTouchInteraction::HostTouchInteraction() {
    _touchPool->registerClass(classOf<TouchInput>());
    zentile::Zentile2D::getInstance()->onUpdate.add(bound(this, &HostTouchInteraction::update));
}

void HostTouchInteraction::update() {
    if (!host::input().snapshot().touches.empty()) {
        updateTouchInput();
        onTouch.dispatch(_touches);
        return;
    }
    // An update without touches dispatches nothing and returns the entries to the pool.
    while (!_touches.empty()) {
        _touchPool->returnObject(_touches.back());
        _touches.pop_back();
    }
}

void HostTouchInteraction::updateTouchInput() {
    for (const host::Touch& touch : host::input().snapshot().touches) {
        auto input = getTouch(touch.fingerId);
        if (!input) {
            input = _touchPool->getObjectByClass<TouchInput>();
            input->touchId = touch.fingerId;
            // A pooled object may still hold another finger's values. Recording before the copy
            // below makes a new finger's previous state equal its current one: a touch at x 10
            // gives 10 and 10, and a move to 15 then gives 10 and 15.
            record(*input, touch);
            _touches.push_back(input);
        }
        input->previousType = input->currentType;
        input->previousX = input->currentX;
        input->previousY = input->currentY;
        record(*input, touch);
    }
}

Ref<TouchInput> HostTouchInteraction::getTouch(int touchId) const {
    for (const auto& input : _touches) {
        if (input->touchId == touchId) {
            return input;
        }
    }
    return nullptr;
}

} // namespace duzeva::platform
