#include "zentile2d/input/GMouseInput.h"

namespace duzeva::zentile {

GMouseInput::GMouseInput(IGFocusable* target, IGFocusable* dispatcher, std::string_view type, double localX,
                         double localY)
    : dispatcher(dispatcher), target(target), localX(localX), localY(localY), type(type) {}

Ref<GMouseInput> GMouseInput::clone(IGFocusable* newTarget, IGFocusable* newDispatcher,
                                    std::string_view newType) const {
    const auto copy = make<GMouseInput>(newTarget, newDispatcher, newType, localX, localY);
    copy->contextX = contextX;
    copy->contextY = contextY;
    copy->worldX = worldX;
    copy->worldY = worldY;
    copy->buttonDown = buttonDown;
    copy->ctrlKey = ctrlKey;
    copy->altKey = altKey;
    copy->shiftKey = shiftKey;
    copy->nativeCaptured = nativeCaptured;
    copy->delta = delta;
    copy->camera = camera;
    copy->captured = captured;
    copy->mouseOut = mouseOut;
    return copy;
}

} // namespace duzeva::zentile
