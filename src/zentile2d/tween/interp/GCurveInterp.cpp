/*
 * Gives a property interpolator its values from a curve: begin fixes the offset for the pass, and
 * valueAt adds the curve's value at the given progress to it.
 */
#include "zentile2d/tween/interp/GCurveInterp.h"

#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/tween/GTweenStep.h"

namespace duzeva::zentile {

void GCurveInterp::describe(ClassBuilder<GCurveInterp>& c) {
    c.path("com.zentile2d.tween.interp.GCurveInterp")
        .constructor<GTweenStep*>()
        .property("to", &GCurveInterp::to)
        .property("duration", &GCurveInterp::duration)
        .property("property", &GCurveInterp::property)
        .property("relative", &GCurveInterp::relative);
}

void GCurveInterp::begin(Object* target) {
    // With a start value of 10, a curve value of 5 gives 15 when relative and 5 when not.
    from = relative ? readFrom(target) : 0;
}

double GCurveInterp::valueAt(double progress) const {
    // The curve starts out null and must be set before the first value is asked for.
    return from + to->calculate(progress);
}

Ref<GPrototype> GCurveInterp::getPrototype(GPrototype* prototype) {
    return GPrototypeFactory::z2d_getPrototype(prototype, this, "GCurveInterp");
}

void GCurveInterp::bindPrototype(GPrototype* prototype) {
    GPrototypeFactory::z2d_bindPrototype(this, prototype, "GCurveInterp");
}

} // namespace duzeva::zentile
