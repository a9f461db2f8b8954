#pragma once

#include "zentile2d/particles/modules/GParticleEmitterModule.h"

#include <array>
#include <string>

namespace duzeva::zentile {
class GCurve;
}

namespace duzeva::game {

class TrainModel;
class TrainParticle;

/// Drives a locomotive's smoke from its train: whether and how fast it puffs, and how each puff moves, grows, turns,
/// changes colour and fades. Puffs live in the emitter's space, which moves with the train, so each frame they are
/// moved back by the train's own movement and stay where they are in the world.
class SmokeParticleModule : public zentile::GParticleEmitterModule {
public:
    static void describe(ClassBuilder<SmokeParticleModule>& c);

    /// Binds the module to the train, from its current travel.
    virtual void initialize(TrainModel* trainModel);

    void updateParticle(zentile::GParticleEmitter* emitter, zentile::GParticle* particle, double deltaTime) override;
    void removedFromEmitter(zentile::GParticleEmitter* emitter) override;

    double distanceX() const { return _distanceX; }
    /// Seconds since `initialize`.
    double totalTime() const { return _totalTime; }

protected:
    SmokeParticleModule();

    /// Follows the train: true when its sub-state has just changed.
    bool trackTrain(double deltaTime);
    void setRate(zentile::GParticleEmitter* emitter, double perSecond);
    /// The start values that all smoke shares.
    void spawnPuff(zentile::GParticleEmitter* emitter, TrainParticle& particle, double random) const;
    /// The rise of a puff, which varies from one to the next.
    double riseSpeed(double base, double swing) const;

    Ref<TrainModel> _train;
    double _distanceX = 0;
    double _trainX = 0;
    double _totalTime = 0;
    Ref<zentile::GCurve> _rate;
    std::string _lastSubState;
};

/// Steam: puffs slowly while it stands and fast while it moves, never while it rolls back.
class SteamParticleModule final : public SmokeParticleModule {
public:
    static void describe(ClassBuilder<SteamParticleModule>& c);

    using Colors = std::array<int, 3>;
    /// Birth colour, rare end colour, usual end colour.
    static constexpr Colors DEFAULT_COLORS = {0x000000, 0x808080, 0xFFFFFF};

    /// The colours that the game setting "loco_smoke_color" gives a locomotive, or the defaults.
    static Colors GetCustomColorsForLoco(const std::string& defId);

    SteamParticleModule();

    void initialize(TrainModel* trainModel) override;
    void spawnParticle(zentile::GParticleEmitter* emitter, zentile::GParticle* particle) override;
    void updateEmitter(zentile::GParticleEmitter* emitter, double deltaTime) override;

    Ref<zentile::GPrototype> getPrototype(zentile::GPrototype* prototype = nullptr) override;
    void bindPrototype(zentile::GPrototype* prototype) override;

    const Colors& colors() const { return _colors; }

private:
    bool isMoving() const;

    Colors _colors = DEFAULT_COLORS;
};

/// Diesel: puffs only while it departs and rolls forward.
class DieselParticleModule final : public SmokeParticleModule {
public:
    static void describe(ClassBuilder<DieselParticleModule>& c);

    DieselParticleModule();

    void spawnParticle(zentile::GParticleEmitter* emitter, zentile::GParticle* particle) override;
    void updateEmitter(zentile::GParticleEmitter* emitter, double deltaTime) override;

    Ref<zentile::GPrototype> getPrototype(zentile::GPrototype* prototype = nullptr) override;
    void bindPrototype(zentile::GPrototype* prototype) override;
};

} // namespace duzeva::game
