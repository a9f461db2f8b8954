#pragma once

#include "runtime/Object.h"
#include "zentile2d/context/GBlendMode.h"
#include "zentile2d/geom/GPoint.h"

namespace duzeva::zentile {

class GParticleEmitter;
class GParticleGroup;
class GParticlePool;
class GTexture;
class IGContext;
class IGParticleOwner;

/// One particle. It is either live in one emitter or free in its pool; the emitter's modules move, colour and age it.
class GParticle : public virtual Object {
public:
    static void describe(ClassBuilder<GParticle>& c);

    /// Made by its pool, a `GParticlePool`.
    explicit GParticle(IGParticleOwner* pool);

    /// Prepares the particle for a new life at `origin` with the emitter's texture. The blend mode and the fluid type
    /// and viscosity carry over.
    virtual void z2d_spawn(const Ref<GTexture>& emitterTexture, const GPoint& origin);
    /// Draws a particle whose `implementRender` is set.
    virtual void z2d_render(IGContext* /*context*/, GParticleEmitter* /*emitter*/) {}
    /// Returns the particle to its pool. Only its emitter calls this: set `die` instead.
    virtual void z2d_dispose();

    double x = 0;
    double y = 0;
    double scaleX = 0;
    double scaleY = 0;
    /// In radians.
    double rotation = 0;
    double red = 1;
    double green = 1;
    double blue = 1;
    double alpha = 1;
    Ref<GTexture> texture;
    GBlendMode blendMode = GBlendMode::NORMAL;
    bool implementRender = false;
    /// Removes the particle at the end of its emitter's update.
    bool die = false;

    // The modules' own bookkeeping, zeroed at each spawn
    double velocityX = 0;
    double velocityY = 0;
    double totalEnergy = 0;
    double accumulatedEnergy = 0;
    double accumulatedTime = 0;
    double currentFrame = 0;

    // The fluid pass
    double fluidX = 0;
    double fluidY = 0;
    double viscosity = 0.1;
    double density = 0;
    double densityNear = 0;
    int gridX = 0;
    int gridY = 0;
    /// Particles of different types mix less readily.
    int type = 0;
    /// The fluid pushes against a fixed particle without moving it.
    bool fixed = false;
    Ref<GParticleGroup> group;

    /// The order of creation, within the pool and among all particles.
    const int index;
    const int instanceId;

private:
    Weak<IGParticleOwner> z2d_pool;
};

} // namespace duzeva::zentile
