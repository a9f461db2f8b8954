#pragma once

#include "zentile2d/geom/GPoint.h"
#include "zentile2d/proto/IGPrototypable.h"

#include <optional>
#include <vector>

namespace duzeva::zentile {

class GCurve;
class GParticle;
class GParticleEmitterModule;
class GParticlePool;
class IGParticleSpace;
class GTexture;
class IGContext;

/// Spawns particles at a rate and in bursts, runs its modules over them, draws them, and returns the dead ones to
/// their pool. Its own clock, durations and burst times are in seconds.
class GParticleEmitter : public IGPrototypable {
public:
    static void describe(ClassBuilder<GParticleEmitter>& c);

    /// Without a pool it shares the default one.
    explicit GParticleEmitter(GParticlePool* pool = nullptr);

    const std::vector<Ref<GParticleEmitterModule>>& getModules() const { return z2d_modules; }
    void addModule(GParticleEmitterModule* module);
    void removeModule(GParticleEmitterModule* module);

    /// Particles a second, over the cycle; null for none. A constant curve is read once, when it is set.
    const Ref<GCurve>& rate() const { return z2d_rate; }
    void setRate(GCurve* curve);

    /// One step of so many milliseconds.
    virtual void update(double deltaTime);
    virtual void render(IGContext* context);
    /// Spawns at once, whatever `emit` and the clock say.
    void burst(int count);
    void disposeParticles();

    /// The live particles, oldest first.
    const std::vector<Ref<GParticle>>& particles() const { return _particles; }
    /// The emitter's position after its system's position and scale, if it is in one.
    GPoint worldPosition() const;

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;

    /// Within the system.
    double x = 0;
    double y = 0;
    /// Particles stay where they were spawned. Otherwise they move and scale with the emitter.
    bool useWorldSpace = true;
    /// The particles take part in the system's fluid pass.
    bool enableSph = false;
    /// Turns itself off at the end of a cycle that doesn't loop.
    bool emit = true;
    bool loop = false;
    /// A cycle lasts `duration` and a random part of `durationVariance`, drawn at the first update.
    double duration = 0;
    double durationVariance = 0;
    Ref<GTexture> texture;
    /// Pairs of a time within the cycle and a number of particles.
    std::vector<double> burstDistribution;
    /// The system that the emitter is in, as far as the emitter needs it.
    Weak<IGParticleSpace> z2d_particleSystem;

private:
    /// What one step did to the clock.
    struct Span {
        double start;
        double wraps;
    };

    Span advanceClock(double seconds);
    void addEmission(const Span& span, double deltaTime);
    double timesPassed(double time, const Span& span) const;
    void spawnParticle();
    void sweep();
    GPoint systemScale() const;
    template <class Hook>
    void callModules(bool GParticleEmitterModule::* flag, Hook hook);

    Ref<GParticlePool> z2d_particlePool;
    std::vector<Ref<GParticle>> _particles;
    std::vector<Ref<GParticleEmitterModule>> z2d_modules;
    Ref<GCurve> z2d_rate;
    std::optional<double> z2d_constantRate;
    std::optional<double> z2d_currentDuration;
    double z2d_accumulatedTime = 0;
    /// Particles that are owed but not yet spawned.
    double z2d_accumulatedEmission = 0;
};

} // namespace duzeva::zentile
