/*
 * Interpolates a number between the value a property has at the start and its end value. `begin`
 * must run before `valueAt`, as it reads the start value and works out the distance to cover; the
 * base class's `update` calls both in that order and does the writing.
 */
#include "zentile2d/tween/interp/GFloatInterp.h"

#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/tween/GTweenStep.h"
#include "zentile2d/tween/interp/GFloatInterpFactory.h"

namespace duzeva::zentile {

namespace {

constexpr const char* PROTOTYPE_NAME = "tweenFloat";

} // namespace

void GFloatInterp::describe(ClassBuilder<GFloatInterp>& c) {
    c.path("com.zentile2d.tween.interp.GFloatInterp")
        .extension(GPrototypeInfo{.name = PROTOTYPE_NAME})
        .constructor<GTweenStep*>()
        .property("to", &GFloatInterp::to)
        .property("duration", &GFloatInterp::duration)
        .property("property", &GFloatInterp::property)
        .property("relative", &GFloatInterp::relative);
}

Ref<IGInterp> makeFloatInterp(GTweenStep* step, const std::string& property, double to, double duration,
                              bool relative) {
    const auto interp = make<GFloatInterp>(step);
    interp->property = property;
    interp->to = to;
    interp->duration = duration;
    interp->relative = relative;
    return interp;
}

void GFloatInterp::begin(Object* target) {
    from = readFrom(target);
    // With the property at 10 and `to` at 4, the difference is -6 and halfway gives 7; when
    // relative, it is 4 and halfway gives 12.
    difference = relative ? to : to - from;
    // Counts as already written, so a first value equal to the start is not written.
    current = from;
}

double GFloatInterp::valueAt(double progress) const {
    // The sum can miss the end value by a rounding error.
    return progress == 1 && !relative ? to : from + progress * difference;
}

Ref<GPrototype> GFloatInterp::getPrototype(GPrototype* prototype) {
    return GPrototypeFactory::z2d_getPrototype(prototype, this, PROTOTYPE_NAME);
}

void GFloatInterp::bindPrototype(GPrototype* prototype) {
    GPrototypeFactory::z2d_bindPrototype(this, prototype, PROTOTYPE_NAME);
}

} // namespace duzeva::zentile
