#pragma once

#include "zentile2d/particles/GParticle.h"
#include "zentile2d/particles/modules/GParticleEmitterModule.h"

namespace duzeva::game {

/// Places rain drops at random in the wrap rectangle, and lets them fall through it, round and round.
class RainDropParticleModule final : public zentile::GParticleEmitterModule {
public:
    static void describe(ClassBuilder<RainDropParticleModule>& c);

    RainDropParticleModule(double wrapX, double wrapY);

    void spawnParticle(zentile::GParticleEmitter* emitter, zentile::GParticle* particle) override;
    void updateParticle(zentile::GParticleEmitter* emitter, zentile::GParticle* particle, double deltaTime) override;
    /// Stops the emitter and sends its particles back to their pool.
    void removedFromEmitter(zentile::GParticleEmitter* emitter) override;

    Ref<zentile::GPrototype> getPrototype(zentile::GPrototype* prototype = nullptr) override;
    void bindPrototype(zentile::GPrototype* prototype) override;

private:
    double _wrapX;
    double _wrapY;
};

/// A snow flake, which sways about a home position.
class FlakeParticle final : public zentile::GParticle {
public:
    static void describe(ClassBuilder<FlakeParticle>& c);

    explicit FlakeParticle(zentile::GParticlePool* pool);

    /// The phase of the sway.
    double degrees = 0;
    double defX = 0;
    double defY = 0;
};

/// Places snow flakes at random in the wrap rectangle, and sways them down through it. `velocityX` of a flake is its
/// sway speed in degrees a millisecond.
class FlakesParticleModule final : public zentile::GParticleEmitterModule {
public:
    static void describe(ClassBuilder<FlakesParticleModule>& c);

    static constexpr double SWAY_WIDTH = 80;
    static constexpr double CAMERA_PARALLAX = 0.3;

    FlakesParticleModule(double wrapX, double wrapY);

    void spawnParticle(zentile::GParticleEmitter* emitter, zentile::GParticle* particle) override;
    void updateParticle(zentile::GParticleEmitter* emitter, zentile::GParticle* particle, double deltaTime) override;
    void removedFromEmitter(zentile::GParticleEmitter* emitter) override;

    Ref<zentile::GPrototype> getPrototype(zentile::GPrototype* prototype = nullptr) override;
    void bindPrototype(zentile::GPrototype* prototype) override;

    /// The camera's x times its plane's scale.
    double camX = 0;

private:
    double _wrapX;
    double _wrapY;
};

} // namespace duzeva::game
