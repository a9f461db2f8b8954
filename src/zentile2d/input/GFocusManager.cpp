/*
 * Moves the one input focus between objects, telling the old holder and then the new one.
 */
#include "zentile2d/input/GFocusManager.h"

namespace duzeva::zentile {

Weak<IGFocusable> GFocusManager::z2d_focusInstance;

bool GFocusManager::hasFocus(const IGFocusable* object) {
    return z2d_focusInstance.get() == object;
}

void GFocusManager::setFocus(IGFocusable* object) {
    if (z2d_focusInstance) {
        z2d_focusInstance->lostFocus();
    }
    // Stored between the two calls, so `hasFocus` is already true for the new holder inside
    // `gotFocus`.
    z2d_focusInstance = object;
    if (object) {
        object->gotFocus();
    }
}

} // namespace duzeva::zentile
