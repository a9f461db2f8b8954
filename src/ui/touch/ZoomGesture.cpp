/*
 * Feeds two sources into one zoom signal: the platform's touches, if a touch class was set before
 * construction, and the engine's mouse wheel. Both send a factor relative to the present scale, so
 * listeners multiply by it.
 */
#include "ui/touch/ZoomGesture.h"

#include "zentile2d/Zentile2D.h"
#include "zentile2d/input/GMouseInput.h"

namespace duzeva::ui {

using zentile::GPoint;

ZoomGesture::ZoomGesture() {
    if (_touchInteractionClass) {
        _touchInteraction = cast<ITouchInteraction>(_touchInteractionClass->create());
        _touchInteraction->onTouch.add(bound(this, &ZoomGesture::onTouch));
    }
    zentile::Zentile2D::getInstance()->onMouseInput.add(bound(this, &ZoomGesture::onMouseInput));
}

void ZoomGesture::onTouch(const TouchList& touches) {
    if (touches.size() != 2) {
        return;
    }
    const TouchInput& first = *touches[0];
    const TouchInput& second = *touches[1];
    // Two entries do not mean two fingers down, since a lifted finger stays listed until all are
    // up.
    if (first.currentType != TouchInput::MOVING || second.currentType != TouchInput::MOVING) {
        return;
    }
    const double before = GPoint::distance({first.previousX, first.previousY}, {second.previousX, second.previousY});
    if (before == 0) {
        return;
    }
    // Fingers that were 100 pixels apart and are now 125 apart give a factor of 1.25.
    const double now = GPoint::distance({first.currentX, first.currentY}, {second.currentX, second.currentY});
    _onZoom.dispatch(now / before, {});
}

void ZoomGesture::onMouseInput(zentile::GMouseInput* input) {
    if (input->type == zentile::GMouseInputType::MOUSE_WHEEL) {
        // A delta of 10 gives 1.1, and one of -10 gives 0.9.
        _onZoom.dispatch(1 + input->delta / 100.0, {input->worldX, input->worldY});
    }
}

} // namespace duzeva::ui
