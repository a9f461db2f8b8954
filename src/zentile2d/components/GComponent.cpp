/*
 * Runs the shared life cycle of components, from a single start to disposal, and handles the base
 * class's share of prototypes.
 */
#include "zentile2d/components/GComponent.h"

#include "zentile2d/proto/GPrototypeFactory.h"

namespace duzeva::zentile {

void GComponent::describe(ClassBuilder<GComponent>& c) {
    c.path("com.zentile2d.components.GComponent");
}

void GComponent::z2d_start() {
    if (z2d_active && !z2d_started) {
        // Marked before `onStart`, so a nested call can't start it twice. An inactive component
        // stays unmarked and can start later.
        z2d_started = true;
        onStart();
    }
}

void GComponent::z2d_dispose() {
    // Must come first, because overrides still use the node.
    onDispose();
    z2d_active = false;
    z2d_node = nullptr;
}

Ref<GPrototype> GComponent::getPrototype(GPrototype* prototype) {
    return GPrototypeFactory::z2d_getPrototype(prototype, this, "GComponent");
}

void GComponent::bindPrototype(GPrototype* prototype) {
    GPrototypeFactory::z2d_bindPrototype(this, prototype, "GComponent");
}

} // namespace duzeva::zentile
