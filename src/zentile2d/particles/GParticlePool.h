#pragma once

#include "zentile2d/particles/IGParticleOwner.h"

#include <vector>

namespace duzeva::zentile {

class GParticle;

/// Recycles the particles of one class, last in, first out. A pool only grows.
class GParticlePool : public IGParticleOwner {
public:
    /// Shared by all emitters that were given no pool of their own.
    static GParticlePool* z2d_defaultPool();

    /// The class is `GParticle` when null. Another class must describe its `constructor<GParticlePool*>()`.
    explicit GParticlePool(const Class* particleClass = nullptr);
    ~GParticlePool() override;

    /// A free particle, or a new one. It has not been spawned yet.
    virtual Ref<GParticle> z2d_get();
    void z2d_put(GParticle* particle) override;

    bool hasAvailable() const { return !z2d_available.empty(); }
    int count() const override { return z2d_count; }

private:
    const Class& z2d_particleClass;
    std::vector<Ref<GParticle>> z2d_available;
    int z2d_count = 0;
};

} // namespace duzeva::zentile
