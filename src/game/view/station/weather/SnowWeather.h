#pragma once

#include "game/view/station/weather/ParticleWeather.h"

namespace duzeva::game {

/// Snow: flakes that sway as they fall, and shift with the camera, the larger ones further.
class SnowWeather final : public ParticleWeather {
public:
    /// Shared by all snow, and never freed.
    static zentile::GParticlePool* sharedPool();

    SnowWeather() = default;

    void cameraUpdated(double cameraX, double cameraY, double planeScale) override;

protected:
    Ref<zentile::GTexture> particleTexture() const override;
    zentile::GParticlePool* pool() const override { return sharedPool(); }
    Ref<zentile::GParticleEmitterModule> createModule(double wrapX, double wrapY) const override;
};

} // namespace duzeva::game
