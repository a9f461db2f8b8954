/*
 * Turns elapsed time into an eased progress and writes the resulting property value to the step's
 * target.
 */
#include "zentile2d/tween/interp/GPropertyInterp.h"

#include "zentile2d/tween/GTween.h"

namespace duzeva::zentile {

GPropertyInterp::GPropertyInterp(GTweenStep* step) : z2d_tween(step) {
    ease = GTween::defaultEase;
}

void GPropertyInterp::update(double delta) {
    z2d_time += delta;
    // Strict, so landing exactly on the duration does not complete it; that takes a later update.
    const bool isPastEnd = z2d_time > duration;
    if (isPastEnd) {
        z2d_time = duration;
        complete = true;
    }

    Object* const target = z2d_tween ? z2d_tween->z2d_target.get() : nullptr;
    if (!target) {
        return;
    }
    if (!hasInitialized) {
        begin(target);
        hasInitialized = true;
    }
    // The end value skips the easing, and a duration of 0 never reaches the division.
    const double value = valueAt(isPastEnd || duration <= 0 ? 1 : ease(z2d_time / duration));
    if (value != current) {
        current = value;
        writeProperty(target, property, value);
    }
}

void GPropertyInterp::reset() {
    z2d_time = 0;
    hasInitialized = false;
}

double GPropertyInterp::readFrom(Object* target) const {
    return fromValue<double>(readProperty(target, property));
}

} // namespace duzeva::zentile
