#pragma once

#include "zentile2d/particles/GParticlePool.h"

#include <string>

namespace duzeva::zentile {
class GParticleEmitter;
}

namespace duzeva::game {

class TrainModel;

/// Makes the smoke emitters of one kind of locomotive, and pools their puffs.
class ParticlePoolFactory : public zentile::GParticlePool {
public:
    static constexpr const char* STEAM_ERA = "81";
    static constexpr const char* DIESEL_ERA = "82";

    /// The factory of an era, made on the first request and kept for the run. Null for eras that make no smoke.
    static ParticlePoolFactory* getFactory(const std::string& eraId);

    ParticlePoolFactory();

    /// An emitter that smokes as the train moves, or null.
    virtual Ref<zentile::GParticleEmitter> createEmitter(bool isDay, TrainModel* model);
};

/// Puffs that start dark and rise, slowly and long while the engine stands, faster while it moves.
class SteamParticlePoolFactory final : public ParticlePoolFactory {
public:
    Ref<zentile::GParticleEmitter> createEmitter(bool isDay, TrainModel* model) override;
};

/// Short white puffs, only while the engine pulls away.
class DieselParticlePoolFactory final : public ParticlePoolFactory {
public:
    Ref<zentile::GParticleEmitter> createEmitter(bool isDay, TrainModel* model) override;
};

} // namespace duzeva::game
