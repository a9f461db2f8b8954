/*
 * Describes the switches that all emitter modules share, and passes both directions of prototype
 * conversion to the factory under one name. The hooks themselves are empty in the base class, so a
 * module has an effect only through what its subclass overrides.
 */
#include "zentile2d/particles/modules/GParticleEmitterModule.h"

#include "zentile2d/proto/GPrototypeFactory.h"

namespace duzeva::zentile {

// Being described, the three hook flags and `enabled` are among the members that
// `GPrototype::process` copies and `GPrototype::bind` restores.
void GParticleEmitterModule::describe(ClassBuilder<GParticleEmitterModule>& c) {
    c.path("com.zentile2d.particles.modules.GParticleEmitterModule")
        .property("spawnParticleModule", &GParticleEmitterModule::spawnParticleModule)
        .property("updateParticleModule", &GParticleEmitterModule::updateParticleModule)
        .property("updateEmitterModule", &GParticleEmitterModule::updateEmitterModule)
        .property("enabled", &GParticleEmitterModule::enabled);
}

Ref<GPrototype> GParticleEmitterModule::getPrototype(GPrototype* prototype) {
    return GPrototypeFactory::z2d_getPrototype(prototype, this, "GParticleEmitterModule");
}

void GParticleEmitterModule::bindPrototype(GPrototype* prototype) {
    GPrototypeFactory::z2d_bindPrototype(this, prototype, "GParticleEmitterModule");
}

} // namespace duzeva::zentile
