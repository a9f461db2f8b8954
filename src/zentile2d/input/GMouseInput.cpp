#include "zentile2d/input/GMouseInput.h"

namespace duzeva::zentile {

namespace {

std::uint64_t nextSequence() {
    static std::uint64_t last = 0;
    return ++last;
}

} // namespace

GMouseInput::GMouseInput(IGFocusable* target, IGFocusable* dispatcher, std::string_view type, double localX,
                         double localY)
    : dispatcher(dispatcher), target(target), localX(localX), localY(localY), type(type), _sequence(nextSequence()) {}

void GMouseInput::reset(IGFocusable* newTarget, IGFocusable* newDispatcher, std::string_view newType, double newLocalX,
                        double newLocalY) {
    captured = false;
    dispatcher = newDispatcher;
    target = newTarget;
    camera = nullptr;
    localX = newLocalX;
    localY = newLocalY;
    type = newType;
    contextX = contextY = worldX = worldY = 0;
    buttonDown = ctrlKey = altKey = shiftKey = nativeCaptured = false;
    delta = 0;
    time = 0;
    mouseOut = false;
    _sequence = nextSequence();
}

void GMouseInput::release() {
    dispatcher = nullptr;
    target = nullptr;
    camera = nullptr;
}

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
