/*
 * Evaluates a chain of weighted segments: `GCurve::calculate` finds the one that covers the
 * parameter and leaves the value to that segment's own `calculate`.
 */
#include "zentile2d/geom/GCurve.h"

#include "runtime/Number.h"
#include "zentile2d/proto/GPrototypeFactory.h"

namespace duzeva::zentile {

double Segment::calculate(double, double) const {
    return NOT_A_NUMBER;
}

void GCurve::describe(ClassBuilder<GCurve>& c) {
    c.path("com.zentile2d.geom.GCurve").constructor<double>();
}

double GCurve::calculate(double t) const {
    // A lone segment gets `t` as it is, so its strength has no effect.
    if (z2d_segments.size() == 1) {
        return z2d_segments.front()->calculate(start, t);
    }
    double totalStrength = 0;
    for (const auto& segment : z2d_segments) {
        totalStrength += segment->strength;
    }
    // With strengths 1 and 3, `t` = 0.5 gives 2. The first segment uses up 1, and the second is
    // asked for progress 1/3, starting from the first one's end.
    double remaining = totalStrength * t;
    double previousEnd = start;
    for (const auto& segment : z2d_segments) {
        if (remaining <= segment->strength) {
            return segment->calculate(previousEnd, remaining / segment->strength);
        }
        remaining -= segment->strength;
        previousEnd = segment->end;
    }
    return start;
}

Ref<GPrototype> GCurve::getPrototype(GPrototype* prototype) {
    return GPrototypeFactory::z2d_getPrototype(prototype, this, "GCurve");
}

void GCurve::bindPrototype(GPrototype* prototype) {
    GPrototypeFactory::z2d_bindPrototype(this, prototype, "GCurve");
}

} // namespace duzeva::zentile
