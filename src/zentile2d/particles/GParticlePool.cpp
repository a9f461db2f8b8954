#include "zentile2d/particles/GParticlePool.h"

#include <algorithm>

#include "zentile2d/particles/GParticle.h"

namespace duzeva::zentile {

GParticlePool* GParticlePool::z2d_defaultPool() {
    // Never freed, so that it doesn't matter what else has ended by the time the process does.
    static const auto* const pool = new Ref<GParticlePool>(make<GParticlePool>());
    return *pool;
}

GParticlePool::GParticlePool(const Class* particleClass)
    : z2d_particleClass(particleClass ? *particleClass : classOf<GParticle>()) {}

Ref<GParticle> GParticlePool::z2d_get() {
    if (hasAvailable()) {
        Ref<GParticle> particle = std::move(z2d_available.back());
        z2d_available.pop_back();
        z2d_particleClass.countPooled(-1);
        return particle;
    }
    const Value arguments[] = {Value(this)};
    Ref<GParticle> particle = cast<GParticle>(z2d_particleClass.create(arguments));
    ++z2d_count;
    // Room for every particle made to come back, taken now, as making one allocates anyway: otherwise the free list
    // would grow in whichever frame first sees more of them die at once than before.
    if (z2d_available.capacity() < static_cast<std::size_t>(z2d_count)) {
        z2d_available.reserve(std::max(2 * z2d_available.capacity(), static_cast<std::size_t>(z2d_count)));
    }
    return particle;
}

GParticlePool::~GParticlePool() {
    z2d_particleClass.countPooled(-static_cast<int>(z2d_available.size()));
}

void GParticlePool::z2d_put(GParticle* particle) {
    z2d_available.emplace_back(particle);
    z2d_particleClass.countPooled(1);
}

} // namespace duzeva::zentile
