/*
 * Supplies the flake texture, the pool and the module that `ParticleWeather` needs for snow, and
 * passes camera movement on to that module.
 */
#include "game/view/station/weather/SnowWeather.h"

#include "game/core/StaticContext.h"
#include "game/model/content/IContentResourceService.h"
#include "game/view/station/weather/WeatherParticleModules.h"
#include "zentile2d/particles/GParticlePool.h"

namespace duzeva::game {

using namespace zentile;

GParticlePool* SnowWeather::sharedPool() {
    // The pool is given `FlakeParticle` as its class because `FlakesParticleModule` casts each
    // particle to that type without a check.
    static const auto* const pool = new Ref<GParticlePool>(make<GParticlePool>(&classOf<FlakeParticle>()));
    return *pool;
}

Ref<GTexture> SnowWeather::particleTexture() const {
    return StaticContext::getContentResourceService()->getSnowFlakeTexture();
}

Ref<GParticleEmitterModule> SnowWeather::createModule(double wrapX, double wrapY) const {
    return make<FlakesParticleModule>(wrapX, wrapY);
}

void SnowWeather::cameraUpdated(double cameraX, double /*cameraY*/, double planeScale) {
    if (const auto module = cast<FlakesParticleModule>(emitterModule().get())) {
        // Only stored here; the flakes shift when `updateParticle` next reads it.
        module->camX = cameraX * planeScale;
    }
}

} // namespace duzeva::game
