/*
 * Turns a control's pointer events into signals and remembers whether the zone is hovered or
 * pressed. Asking for a signal goes through `request`, which marks the type in `_connected` and
 * calls `connect` for it. Events then come in through the `pointer...` functions, which drop them
 * while paused, update the flags and dispatch. `dispose` ends the zone's use: later requests still
 * return a signal but connect nothing.
 */
#include "ui/base/UIHitZone.h"

#include "ui/base/IBaseControl.h"
#include "ui/base/UIFramework.h"

namespace duzeva::ui {

UIHitZone::UIHitZone(IBaseControl* target, UIFramework* framework) : _framework(framework), _target(target) {}

void UIHitZone::describe(ClassBuilder<UIHitZone>& c) {
    c.property("mouseDown", &UIHitZone::mouseDown, &UIHitZone::setMouseDown)
        .property("paused", &UIHitZone::paused, &UIHitZone::setPaused)
        .property("mouseOver", &UIHitZone::mouseOver, &UIHitZone::setMouseOver);
}

UISignal0& UIHitZone::onMouseOver() {
    request(OVER);
    return _onMouseOver;
}

UISignal0& UIHitZone::onMouseOut() {
    request(OUT);
    return _onMouseOut;
}

UISignal0& UIHitZone::onMouseDown() {
    request(DOWN);
    return _onMouseDown;
}

UISignal0& UIHitZone::onMouseUp() {
    request(UP);
    return _onMouseUp;
}

UISignal0& UIHitZone::onTriggered() {
    request(TRIGGERED);
    return _onTriggered;
}

UISignal1<int>& UIHitZone::onMouseWheel() {
    request(WHEEL);
    return _onMouseWheel;
}

void UIHitZone::request(SignalType type) {
    // Screens remove their listeners after the view is gone; that must not hook the zone up again.
    if (isConnected(type) || _disposed) {
        return;
    }
    // The types are bits, so each is connected once: OUT and then WHEEL give 2 | 32 = 34, and a
    // second request for OUT returns above.
    _connected |= type;
    connect(type);
    // The flag is read only at this first request, so it must be set before anyone asks for
    // `onMouseOut`. A release after the hover has ended dispatches nothing, as `fakeOut` checks
    // `_mouseOver`.
    if (type == OUT && _framework->upEqualsOut) {
        _framework->onMouseUp().add(bound(this, &UIHitZone::fakeOut));
    }
}

void UIHitZone::connect(SignalType type) {
    if (type == WHEEL) {
        _framework->addWheelListener(bound(this, &UIHitZone::wheelTurnedAt));
    }
}

void UIHitZone::wheelTurnedAt(zentile::GPoint point, int delta) {
    if (hitTest(point)) {
        _onMouseWheel.dispatch(delta);
    }
}

void UIHitZone::setPaused(bool paused) {
    if (_paused != paused) {
        _paused = paused;
        updatePaused();
    }
}

void UIHitZone::updatePaused() {
    // `_paused` has already changed, and `pointerLeft` and `pointerReleased` do nothing in a
    // paused zone, so hover and press are ended without them.
    fakeOut();
    if (_mouseDown) {
        _mouseDown = false;
        _onMouseUp.dispatch();
    }
}

bool UIHitZone::hitTest(zentile::GPoint point) const {
    // The zone holds its control weakly; once that is gone, no point hits.
    if (!_target) {
        return false;
    }
    const zentile::GPoint topLeft = _target->localToGlobal({0, 0});
    return point.x >= topLeft.x && point.x <= topLeft.x + _target->width() && point.y >= topLeft.y &&
           point.y <= topLeft.y + _target->height();
}

void UIHitZone::pointerEnteredCounted() {
    // Counted before the signal goes out, so a listener of `onMouseOver` already finds this zone
    // in `buttonsOver`.
    if (!paused() && !mouseOver() && !_buttonOn && clickable()) {
        _buttonOn = true;
        incrementButtonsOver();
    }
    pointerEntered();
}

void UIHitZone::uncount() {
    // Clearing the flag in the same step lets repeated calls take away one at most, so the shared
    // count stays balanced.
    if (std::exchange(_buttonOn, false)) {
        decrementButtonsOver();
    }
}

void UIHitZone::pointerEntered() {
    // A second enter without a leave between them dispatches nothing.
    if (!_paused && !_mouseOver) {
        _mouseOver = true;
        _onMouseOver.dispatch();
    }
}

void UIHitZone::pointerLeft() {
    if (!_paused) {
        fakeOut();
    }
}

void UIHitZone::pointerPressed() {
    if (!_paused) {
        _mouseDown = true;
        _onMouseDown.dispatch();
    }
}

void UIHitZone::pointerReleased() {
    if (!_paused) {
        _mouseDown = false;
        _onMouseUp.dispatch();
    }
}

void UIHitZone::pointerClicked() {
    if (!_paused) {
        _onTriggered.dispatch();
    }
}

void UIHitZone::wheelTurned(int delta) {
    if (!_paused) {
        _onMouseWheel.dispatch(delta);
    }
}

void UIHitZone::fakeDown() {
    if (_paused || _mouseOver) {
        return;
    }
    pointerEntered();
    _mouseDown = true;
    _onMouseDown.dispatch();
}

void UIHitZone::fakeUp() {
    if (_paused) {
        return;
    }
    pointerReleased();
    _mouseOver = false;
    _onMouseOut.dispatch();
}

void UIHitZone::fakeTriggered() {
    pointerClicked();
}

void UIHitZone::fakeOut() {
    if (_mouseOver) {
        _mouseOver = false;
        _onMouseOut.dispatch();
    }
}

void UIHitZone::dispose() {
    // Pausing comes first, while the listeners are still attached, so that they hear the end of a
    // hover or press.
    setPaused(true);
    _disposed = true;
    for (UISignal0* signal : {&_onMouseOver, &_onMouseOut, &_onMouseDown, &_onMouseUp, &_onTriggered}) {
        signal->removeAll();
    }
    _onMouseWheel.removeAll();
    // Both checks read `_connected`, so it may be cleared only after them.
    if (isConnected(OUT)) {
        _framework->onMouseUp().remove(bound(this, &UIHitZone::fakeOut));
    }
    if (isConnected(WHEEL)) {
        _framework->removeWheelListener(bound(this, &UIHitZone::wheelTurnedAt));
    }
    _connected = 0;
    unbindAll();
}

} // namespace duzeva::ui
