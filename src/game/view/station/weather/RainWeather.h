#pragma once

#include "game/view/station/weather/ParticleWeather.h"

#include <cstdint>

namespace duzeva::zentile {
class GSprite;
}

namespace duzeva::game {

/// Rain: drops that fall straight down, over a translucent overlay that dims the screen.
class RainWeather final : public ParticleWeather {
public:
    /// Shared by all rain, and never freed.
    static zentile::GParticlePool* sharedPool();

    /// Only the top byte of the 0xAARRGGBB colour counts: it is the overlay's opacity.
    explicit RainWeather(std::uint32_t rainOverlayColor);

    void dispose() override;
    void cameraUpdated(double /*cameraX*/, double /*cameraY*/, double /*planeScale*/) override {}

    /// Null after `dispose`.
    const Ref<zentile::GSprite>& overlay() const { return _overlay; }

protected:
    Ref<zentile::GTexture> particleTexture() const override;
    zentile::GParticlePool* pool() const override { return sharedPool(); }
    Ref<zentile::GParticleEmitterModule> createModule(double wrapX, double wrapY) const override;
    void layOut(double stageWidth, double stageHeight) override;

private:
    Ref<zentile::GSprite> _overlay;
};

} // namespace duzeva::game
