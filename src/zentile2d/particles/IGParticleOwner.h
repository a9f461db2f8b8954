#pragma once

#include "runtime/Object.h"

namespace duzeva::zentile {

class GParticle;

/// What a particle asks of the pool that made it, so that a particle knows nothing else of its pool.
class IGParticleOwner : public virtual Object {
public:
    /// How many particles the pool has created.
    virtual int count() const = 0;
    /// Adds a particle to the free ones.
    virtual void z2d_put(GParticle* particle) = 0;
};

} // namespace duzeva::zentile
