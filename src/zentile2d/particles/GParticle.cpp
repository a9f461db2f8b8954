/*
 * Resets a particle for each new life and hands it back to its pool at the end, so that one object
 * serves many lives.
 */
#include "zentile2d/particles/GParticle.h"

#include "zentile2d/particles/IGParticleOwner.h"

namespace duzeva::zentile {
namespace {

int nextInstanceId = 0;

} // namespace

void GParticle::describe(ClassBuilder<GParticle>& c) {
    c.constructor<IGParticleOwner*>();
}

GParticle::GParticle(IGParticleOwner* pool) : index(pool->count()), instanceId(nextInstanceId++), z2d_pool(pool) {}

void GParticle::z2d_spawn(const Ref<GTexture>& emitterTexture, const GPoint& origin) {
    fixed = false;
    fluidX = fluidY = 0;
    velocityX = velocityY = 0;
    texture = emitterTexture;
    x = origin.x;
    y = origin.y;
    rotation = 0;
    totalEnergy = accumulatedEnergy = 0;
    scaleX = scaleY = 1;
    red = green = blue = alpha = 1;
    accumulatedTime = currentFrame = 0;
}

void GParticle::z2d_dispose() {
    group = nullptr;
    // Cleared here because `z2d_spawn` doesn't touch it; a flag left set would end the next life
    // at its first update.
    die = false;
    // The pool is held weakly and may be gone already.
    if (z2d_pool) {
        z2d_pool->z2d_put(this);
    }
}

} // namespace duzeva::zentile
