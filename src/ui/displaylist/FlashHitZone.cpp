/*
 * Translates a control's pointer events into hit zone signals, adding a listener to the display
 * object when connect is called for a signal. A hover is counted on entry and uncounted when it
 * ends or when the zone is disposed.
 */
#include "ui/displaylist/FlashHitZone.h"

#include "display/DisplayNode.h"
#include "ui/displaylist/FlashUIControl.h"

namespace duzeva::ui {

using display::PointerEvent;
using display::PointerType;

FlashHitZone::FlashHitZone(UIControl* target, UIFramework* framework)
    : UIHitZone(target, framework), _sprite(nodeOf(target)) {}

void FlashHitZone::onConstructed() {
    // Asking for the signal connects the counting listener, so hovers are counted even if nobody
    // else listens.
    onMouseOver();
    // However the hover ends, by the pointer, by a release on a touch screen or by a pause.
    onMouseOut().add(bound(this, &FlashHitZone::uncount));
}

void FlashHitZone::dispose() {
    // A zone disposed under the pointer hears of no later exit, so its hover is given back first.
    uncount();
    // Its `unbindAll` takes the zone's listeners off the display object.
    UIHitZone::dispose();
    _sprite = nullptr;
}

void FlashHitZone::connect(SignalType type) {
    // Returns before mouseEnabled is set, so a zone that wants just the wheel does not make its
    // control take the pointer.
    if (type == WHEEL) {
        _sprite->addPointerListener(PointerType::Wheel,
                                    bound(this, [this](const PointerEvent& event) { wheelTurned(event.delta); }));
        return;
    }
    _sprite->mouseEnabled = true;
    switch (type) {
    case OVER:
        _sprite->addPointerListener(PointerType::Over, bound(this, &FlashHitZone::pointerEnteredCounted));
        break;
    case OUT:
        _sprite->addPointerListener(PointerType::Out, bound(this, &UIHitZone::pointerLeft));
        break;
    case DOWN:
        _sprite->addPointerListener(PointerType::Down, bound(this, &UIHitZone::pointerPressed));
        break;
    case UP:
        _sprite->addPointerListener(PointerType::Up, bound(this, &UIHitZone::pointerReleased));
        break;
    case TRIGGERED:
        _sprite->addPointerListener(PointerType::Click, bound(this, &UIHitZone::pointerClicked));
        break;
    case WHEEL:
        break;
    }
}

} // namespace duzeva::ui
