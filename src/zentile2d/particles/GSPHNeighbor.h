#pragma once

#include "runtime/Ref.h"

namespace duzeva::zentile {

class GParticle;

/// Two fluid particles that are close enough to push each other.
struct GSPHNeighbor {
    static constexpr double RANGE = 16;
    static constexpr double PRESSURE = 1;
    static constexpr double NEAR_PRESSURE = 1;

    /// Measures the pair, and adds it to the densities of both.
    GSPHNeighbor(GParticle* finder, GParticle* found);

    /// Adds the pair's pressure and viscosity to the fluid impulses of both. All densities must be complete.
    void calculateForce() const;

    Ref<GParticle> particle1;
    Ref<GParticle> particle2;
    /// The unit vector from the second particle to the first; zero when they coincide.
    double nx = 0;
    double ny = 0;
    /// From 1 for coinciding particles down to 0 at `RANGE`.
    double weight = 0;
    /// The rest density.
    double density = 2;
    double distance = 0;
};

} // namespace duzeva::zentile
