/*
 * Tests hits against a fixed box instead of the animated shape, and adds the box's size to the
 * component's prototype handling.
 */
#include "game/view/station/train/DuzevaSpineComponent.h"

#include "zentile2d/proto/GPrototypeFactory.h"

namespace duzeva::game {

using namespace zentile;

namespace {

constexpr const char* PROTOTYPE_NAME = "DuzevaSpineComponent";

} // namespace

void DuzevaSpineComponent::describe(ClassBuilder<DuzevaSpineComponent>& c) {
    c.base<GSpineComponent>()
        .property("minWidth", &DuzevaSpineComponent::minWidth)
        .flags(GPrototypeExtras::NOT_IN_PROTOTYPE)
        .property("minHeight", &DuzevaSpineComponent::minHeight)
        .flags(GPrototypeExtras::NOT_IN_PROTOTYPE);
}

// A size of 0 gives infinite or undefined fractions, which fail the test.
bool DuzevaSpineComponent::hitTest(double x, double y) {
    // Turns the point into fractions of the box, with the node at 0.5. For a `minWidth` of 200, x
    // of -100 gives 0 and 100 gives 1, both hits, while 101 gives 1.005 and misses.
    const double u = x / minWidth + 0.5;
    const double v = y / minHeight + 0.5;
    return u >= 0 && u <= 1 && v >= 0 && v <= 1;
}

Ref<GPrototype> DuzevaSpineComponent::getPrototype(GPrototype* prototype) {
    return GSpineComponent::getPrototype(GPrototypeFactory::z2d_getPrototype(prototype, this, PROTOTYPE_NAME));
}

void DuzevaSpineComponent::bindPrototype(GPrototype* prototype) {
    GSpineComponent::bindPrototype(prototype);
    GPrototypeFactory::z2d_bindPrototype(this, prototype, PROTOTYPE_NAME);
}

} // namespace duzeva::game
