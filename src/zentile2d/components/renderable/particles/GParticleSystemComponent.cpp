/*
 * Ties a particle system to the engine's update signal. `init` makes the system and subscribes
 * `update`, which hands it the node's world position and then advances it, while `render` passes
 * it the engine's context. Both read `particleSystem` unchecked, so `init` must have run before
 * either.
 */
#include "zentile2d/components/renderable/particles/GParticleSystemComponent.h"

#include "zentile2d/Zentile2D.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/particles/GParticleSystem.h"
#include "zentile2d/proto/GPrototypeFactory.h"

namespace duzeva::zentile {

void GParticleSystemComponent::describe(ClassBuilder<GParticleSystemComponent>& c) {
    c.base<GComponent>()
        .path("com.zentile2d.components.renderable.particles.GParticleSystemComponent")
        .property("particleSystem", &GParticleSystemComponent::particleSystem);
}

void GParticleSystemComponent::init() {
    particleSystem = make<GParticleSystem>();
    GNode::core()->onUpdate.add(bound(this, &GParticleSystemComponent::update));
}

void GParticleSystemComponent::onDispose() {
    GNode::core()->onUpdate.remove(bound(this, &GParticleSystemComponent::update));
}

void GParticleSystemComponent::update(double deltaTime) {
    // The position goes in before the step, so that the system advances from where the node is at
    // this call, not where it was a frame ago.
    particleSystem->x = node()->z2d_worldX;
    particleSystem->y = node()->z2d_worldY;
    particleSystem->update(deltaTime);
}

void GParticleSystemComponent::render(GCamera*, bool) {
    particleSystem->render(GNode::core()->getContext());
}

Ref<GPrototype> GParticleSystemComponent::getPrototype(GPrototype* prototype) {
    return GComponent::getPrototype(GPrototypeFactory::z2d_getPrototype(prototype, this, "GParticleSystemComponent"));
}

void GParticleSystemComponent::bindPrototype(GPrototype* prototype) {
    GComponent::bindPrototype(prototype);
    GPrototypeFactory::z2d_bindPrototype(this, prototype, "GParticleSystemComponent");
}

} // namespace duzeva::zentile
