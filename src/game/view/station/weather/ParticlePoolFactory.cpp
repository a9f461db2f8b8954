/*
 * Builds the emitters for locomotive smoke. A caller picks a factory by era id, then asks it for
 * an emitter. The steam and diesel factories differ only in the texture and the module that they
 * hand to the shared `smokeEmitter`. Each factory is itself the particle pool passed to its
 * emitters, so the emitters of one era share one pool.
 */
#include "game/view/station/weather/ParticlePoolFactory.h"

#include "game/core/StaticContext.h"
#include "game/model/content/IContentResourceService.h"
#include "game/view/station/weather/SmokeParticleModules.h"
#include "game/view/station/weather/TrainParticle.h"
#include "zentile2d/particles/GParticleEmitter.h"
#include "zentile2d/textures/GTexture.h"

namespace duzeva::game {

using namespace zentile;

namespace {

constexpr double EMITTER_DURATION = 999999999;

Ref<GParticleEmitter> smokeEmitter(ParticlePoolFactory* pool, GTexture* texture, SmokeParticleModule* module,
                                   TrainModel* model) {
    const auto emitter = make<GParticleEmitter>(pool);
    emitter->texture = texture;
    emitter->duration = EMITTER_DURATION;
    emitter->loop = true;
    emitter->useWorldSpace = false;
    module->initialize(model);
    emitter->addModule(module);
    return emitter;
}

} // namespace

ParticlePoolFactory* ParticlePoolFactory::getFactory(const std::string& eraId) {
    // Never freed: their particles may be anywhere when the process ends.
    if (eraId == STEAM_ERA) {
        // The static points to a `Ref` on the heap, so no destructor releases it at exit. Callers
        // get a plain pointer and own nothing.
        static const auto* const steam = new Ref<ParticlePoolFactory>(make<SteamParticlePoolFactory>());
        return *steam;
    }
    if (eraId == DIESEL_ERA) {
        static const auto* const diesel = new Ref<ParticlePoolFactory>(make<DieselParticlePoolFactory>());
        return *diesel;
    }
    return nullptr;
}

// Both eras pool the same particle class, though each in a pool of its own.
ParticlePoolFactory::ParticlePoolFactory() : GParticlePool(&classOf<TrainParticle>()) {}

Ref<GParticleEmitter> ParticlePoolFactory::createEmitter(bool /*isDay*/, TrainModel* /*model*/) {
    return nullptr;
}

Ref<GParticleEmitter> SteamParticlePoolFactory::createEmitter(bool isDay, TrainModel* model) {
    const auto texture = StaticContext::getContentResourceService()->getSteamEmitterTexture(isDay);
    // The module is new on each call because `smokeEmitter` initializes it with this one model.
    return smokeEmitter(this, texture, make<SteamParticleModule>(), model);
}

Ref<GParticleEmitter> DieselParticlePoolFactory::createEmitter(bool isDay, TrainModel* model) {
    const auto texture = StaticContext::getContentResourceService()->getDieselEmitterTexture(isDay);
    return smokeEmitter(this, texture, make<DieselParticleModule>(), model);
}

} // namespace duzeva::game
