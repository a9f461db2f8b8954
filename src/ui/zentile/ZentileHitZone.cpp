#include "ui/zentile/ZentileHitZone.h"

#include "ui/zentile/ZentileUIControl.h"
#include "zentile2d/input/GMouseInput.h"

namespace duzeva::ui {

ZentileHitZone::ZentileHitZone(UIControl* target, UIFramework* framework)
    : UIHitZone(target, framework), _element(elementOf(target)) {}

void ZentileHitZone::onConstructed() {
    onMouseOver();
    // However the hover ends, by the pointer, by a release on a touch screen or by a pause.
    onMouseOut().add(bound(this, &ZentileHitZone::uncount));
}

void ZentileHitZone::dispose() {
    uncount();
    // Its `unbindAll` takes the zone's listeners off the element.
    UIHitZone::dispose();
    _element = nullptr;
}

void ZentileHitZone::connect(SignalType type) {
    if (type == WHEEL) {
        _element->onMouseWheel.add(bound(this, [this](zentile::GMouseInput* input) { wheelTurned(input->delta); }));
        return;
    }
    _element->mouseEnabled = true;
    switch (type) {
    case OVER:
        _element->onMouseOver.add(bound(this, &ZentileHitZone::pointerEnteredCounted));
        break;
    case OUT:
        _element->onMouseOut.add(bound(this, &UIHitZone::pointerLeft));
        break;
    case DOWN:
        _element->onMouseDown.add(bound(this, &UIHitZone::pointerPressed));
        break;
    case UP:
        _element->onMouseUp.add(bound(this, &UIHitZone::pointerReleased));
        break;
    case TRIGGERED:
        _element->onMouseClick.add(bound(this, &UIHitZone::pointerClicked));
        break;
    case WHEEL:
        break;
    }
}

} // namespace duzeva::ui
