/*
 * Moves rain drops and snow flakes inside a wrap rectangle, reusing the same particles instead of
 * making new ones. `spawnParticle` scatters them over the whole rectangle, so the weather is there
 * in full from the start, and `updateParticle` brings those that leave at the bottom back in at
 * the top. Neither module ends a particle's life; that happens when the module is removed from its
 * emitter.
 */
#include "game/view/station/weather/WeatherParticleModules.h"

#include "game/core/util/NumberUtils.h"
#include "zentile2d/particles/GParticleEmitter.h"
#include "zentile2d/particles/GParticlePool.h"
#include "zentile2d/proto/GPrototypeFactory.h"

#include <cmath>
#include <numbers>

namespace duzeva::game {

using namespace zentile;
using NumberUtils::randomNumber;

namespace {

constexpr const char* RAIN_MODULE = "RainDropParticleModule";
constexpr const char* FLAKES_MODULE = "FlakesParticleModule";

// Emission is switched off first, so that the emitter is no longer set to emit when its particles
// are given up.
void stopAndClear(GParticleEmitter* emitter) {
    emitter->emit = false;
    emitter->disposeParticles();
}

} // namespace

void RainDropParticleModule::describe(ClassBuilder<RainDropParticleModule>& c) {
    c.base<GParticleEmitterModule>().constructor<double, double>();
}

RainDropParticleModule::RainDropParticleModule(double wrapX, double wrapY) : _wrapX(wrapX), _wrapY(wrapY) {
    spawnParticleModule = true;
    updateParticleModule = true;
}

// Larger drops are nearer, and so fall faster: 0.25 to 1.8 units a millisecond.
void RainDropParticleModule::spawnParticle(GParticleEmitter*, GParticle* particle) {
    const double size = randomNumber(50, 100) / 100.0;
    // Squaring favours small, distant drops: the middle size of 0.75 gives a scale of 0.5625, not
    // the middle of 0.25 to 1.
    const double scale = size * size;
    particle->scaleX = particle->scaleY = scale;
    particle->velocityX = 0;
    particle->velocityY = scale * randomNumber(100, 180) / 100.0;
    particle->x = randomNumber(0, _wrapX);
    particle->y = randomNumber(0, _wrapY);
    particle->alpha = 0.3;
}

void RainDropParticleModule::updateParticle(GParticleEmitter*, GParticle* particle, double deltaTime) {
    particle->y += particle->velocityY * deltaTime;
    if (particle->y > _wrapY) {
        // A new column for each fall keeps the drops from repeating the same pattern.
        particle->x = randomNumber(0, _wrapX);
        // The remainder keeps the overshoot: with a height of 800, a drop at 805 goes on from 5.
        // It also copes with a frame long enough to cross the rectangle more than once.
        particle->y = std::fmod(particle->y, _wrapY);
    }
}

void RainDropParticleModule::removedFromEmitter(GParticleEmitter* emitter) {
    stopAndClear(emitter);
}

Ref<GPrototype> RainDropParticleModule::getPrototype(GPrototype* prototype) {
    return GPrototypeFactory::z2d_getPrototype(GParticleEmitterModule::getPrototype(prototype), this, RAIN_MODULE);
}

void RainDropParticleModule::bindPrototype(GPrototype* prototype) {
    GParticleEmitterModule::bindPrototype(prototype);
    GPrototypeFactory::z2d_bindPrototype(this, prototype, RAIN_MODULE);
}

FlakeParticle::FlakeParticle(zentile::GParticlePool* pool) : GParticle(pool) {}

void FlakeParticle::describe(ClassBuilder<FlakeParticle>& c) {
    c.base<GParticle>().constructor<GParticlePool*>();
}

void FlakesParticleModule::describe(ClassBuilder<FlakesParticleModule>& c) {
    c.base<GParticleEmitterModule>().constructor<double, double>();
}

FlakesParticleModule::FlakesParticleModule(double wrapX, double wrapY) : _wrapX(wrapX), _wrapY(wrapY) {
    spawnParticleModule = true;
    updateParticleModule = true;
}

void FlakesParticleModule::spawnParticle(GParticleEmitter*, GParticle* particle) {
    // The cast is unchecked, so the emitter has to draw from a pool that makes `FlakeParticle`.
    auto& flake = static_cast<FlakeParticle&>(*particle);
    const double size = randomNumber(20, 85) / 100.0;
    // Scales run from 0.04 to 0.7225, and both speeds follow them, so larger flakes fall and sway
    // faster.
    const double scale = size * size;
    flake.scaleX = flake.scaleY = scale;
    // With a scale of 0.25 and a draw of 100, this is 0.025 degrees a millisecond, a full sway in
    // 14.4 seconds.
    flake.velocityX = scale * randomNumber(90, 110) / 1000.0;
    flake.velocityY = scale * randomNumber(90, 110) / 1000.0;
    // A random phase keeps the flakes from swaying in step.
    flake.degrees = randomNumber(0, 360);
    flake.defX = randomNumber(0, _wrapX);
    flake.defY = randomNumber(0, _wrapY);
    flake.x = flake.defX;
    flake.y = flake.defY;
}

void FlakesParticleModule::updateParticle(GParticleEmitter*, GParticle* particle, double deltaTime) {
    auto& flake = static_cast<FlakeParticle&>(*particle);
    flake.degrees = std::fmod(flake.degrees + flake.velocityX * deltaTime, 360);
    // A flake of scale 0.25 sways up to 20 units to either side.
    const double sway = std::sin(flake.degrees * std::numbers::pi / 180) * SWAY_WIDTH * flake.scaleX;
    // Worked out afresh from `defX` each frame, so sway and camera shift never add up over time. A
    // `camX` of 1000 moves a flake of scale 0.25 by 75 units.
    flake.x = std::fmod(flake.defX + sway + flake.scaleX * camX * CAMERA_PARALLAX, _wrapX);
    // Unlike `x`, this builds on the last value; `defY` gives only the starting height.
    flake.y = std::fmod(flake.y + flake.velocityY * deltaTime, _wrapY);
}

void FlakesParticleModule::removedFromEmitter(GParticleEmitter* emitter) {
    stopAndClear(emitter);
}

Ref<GPrototype> FlakesParticleModule::getPrototype(GPrototype* prototype) {
    return GPrototypeFactory::z2d_getPrototype(GParticleEmitterModule::getPrototype(prototype), this, FLAKES_MODULE);
}

void FlakesParticleModule::bindPrototype(GPrototype* prototype) {
    GParticleEmitterModule::bindPrototype(prototype);
    GPrototypeFactory::z2d_bindPrototype(this, prototype, FLAKES_MODULE);
}

} // namespace duzeva::game
