#pragma once

#include "game/view/station/weather/IWeather.h"

namespace duzeva::zentile {
class GParticleEmitter;
class GParticleEmitterModule;
class GParticlePool;
class GParticleSystemComponent;
class GTexture;
} // namespace duzeva::zentile

namespace duzeva::game {

/// Weather made of one burst of particles that a module keeps moving round a rectangle a little larger than the stage.
class ParticleWeather : public IWeather {
public:
    /// 200 particles for a stage of 1024 x 768, and as many for each equal area.
    static constexpr double PARTICLES_PER_AREA = 200.0 / 786432.0;
    static constexpr double EMITTER_DURATION = 999999999;

    void initialize(double stageWidth, double stageHeight) override;
    /// Takes the module off the emitter, which sends the live particles back to the pool.
    void reset();
    void dispose() override;
    const Ref<zentile::GNode>& container() const override { return _container; }

    /// The particles of the last `initialize`.
    int particleCount() const { return _particleCount; }
    double wrapX() const { return _wrapX; }
    double wrapY() const { return _wrapY; }
    const Ref<zentile::GParticleEmitter>& emitter() const { return _emitter; }
    const Ref<zentile::GParticleEmitterModule>& emitterModule() const { return _emitterModule; }
    /// The node of the particle system, or null.
    Ref<zentile::GNode> particleNode() const;

protected:
    ParticleWeather();

    virtual Ref<zentile::GTexture> particleTexture() const = 0;
    virtual zentile::GParticlePool* pool() const = 0;
    virtual Ref<zentile::GParticleEmitterModule> createModule(double wrapX, double wrapY) const = 0;
    /// Before the particles are made.
    virtual void layOut(double /*stageWidth*/, double /*stageHeight*/) {}

private:
    Ref<zentile::GNode> _container;
    int _particleCount = 0;
    double _wrapX = 0;
    double _wrapY = 0;
    Ref<zentile::GParticleEmitter> _emitter;
    Ref<zentile::GParticleEmitterModule> _emitterModule;
    Ref<zentile::GParticleSystemComponent> _particles;
};

} // namespace duzeva::game
