#pragma once

#include "zentile2d/proto/IGPrototypable.h"

namespace duzeva::zentile {

class GParticle;
class GParticleEmitter;

/// The base of all particle behaviour: an emitter itself neither moves nor ages its particles. A subclass overrides
/// the hooks that it needs, and sets their flags. Times are milliseconds.
class GParticleEmitterModule : public IGPrototypable {
public:
    static void describe(ClassBuilder<GParticleEmitterModule>& c);

    /// For each new particle.
    virtual void spawnParticle(GParticleEmitter* /*emitter*/, GParticle* /*particle*/) {}
    /// For each live particle in each step, new ones included. Setting its `die` removes it.
    virtual void updateParticle(GParticleEmitter* /*emitter*/, GParticle* /*particle*/, double /*deltaTime*/) {}
    /// Once in each step, before the emitter reads its rate and its bursts.
    virtual void updateEmitter(GParticleEmitter* /*emitter*/, double /*deltaTime*/) {}
    /// These two are called whatever the flags say.
    virtual void addedToEmitter(GParticleEmitter* /*emitter*/) {}
    virtual void removedFromEmitter(GParticleEmitter* /*emitter*/) {}

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;

    bool spawnParticleModule = false;
    bool updateParticleModule = false;
    bool updateEmitterModule = false;
    bool enabled = true;
};

} // namespace duzeva::zentile
