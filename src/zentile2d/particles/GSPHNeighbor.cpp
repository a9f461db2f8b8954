/*
 * Computes how two nearby fluid particles act on each other, in two phases. Constructing a pair
 * adds its share to the densities of both particles, and `calculateForce` later reads those sums,
 * so every pair of a step must exist before the first force is calculated. Both phases only add to
 * the particles; nothing here resets their sums.
 */
#include "zentile2d/particles/GSPHNeighbor.h"

#include "zentile2d/particles/GParticle.h"

#include <cmath>

namespace duzeva::zentile {
namespace {

// Times the pair's `density` of 2, these give rest densities of 4 and 3. The lower one leaves more
// pressure, so unlike particles are pushed apart more strongly.
constexpr double ALIKE_REST_FACTOR = 2;
constexpr double UNLIKE_REST_FACTOR = 1.5;

/// Particles in an exact row or column would otherwise never leave it.
double neverZero(double push) {
    return push == 0 ? 1e-7 : push;
}

} // namespace

GSPHNeighbor::GSPHNeighbor(GParticle* finder, GParticle* found) : particle1(finder), particle2(found) {
    const double dx = finder->x - found->x;
    const double dy = finder->y - found->y;
    distance = std::sqrt(dx * dx + dy * dy);
    // Coinciding particles would divide by zero. Their direction stays (0, 0), and `neverZero`
    // later parts them.
    if (distance > 0) {
        nx = dx / distance;
        ny = dy / distance;
    }
    weight = 1 - distance / RANGE;
    for (GParticle* particle : {finder, found}) {
        particle->density += weight * weight;
        particle->densityNear += weight * weight * weight * NEAR_PRESSURE;
    }
}

void GSPHNeighbor::calculateForce() const {
    GParticle& first = *particle1;
    GParticle& second = *particle2;
    const bool sameGroup = first.group == second.group;
    // Members of one group don't push each other, though they have already counted towards each
    // other's density. Two particles without a group also compare as equal here, hence the test
    // for null.
    if (first.group && sameGroup) {
        return;
    }
    const bool alike = sameGroup && first.type == second.type && first.fixed == second.fixed;
    const double restDensity = density * (alike ? ALIKE_REST_FACTOR : UNLIKE_REST_FACTOR);
    // A positive pressure pushes the particles apart, a negative one draws them together. Two
    // alike particles 8 apart, with no other neighbours, get 0.5 * ((0.25 + 0.25 - 4) + 0.5 *
    // (0.125 + 0.125)) = -1.6875.
    const double pressure = weight * (PRESSURE * (first.density + second.density - restDensity) +
                                      weight * NEAR_PRESSURE * (first.densityNear + second.densityNear));
    const double pushX = neverZero(nx * pressure);
    const double pushY = neverZero(ny * pressure);
    const double dragX = (second.velocityX - first.velocityX) * weight;
    const double dragY = (second.velocityY - first.velocityY) * weight;
    // The push is equal and opposite, but each particle's drag is scaled by the other's viscosity,
    // so the two drags differ when the viscosities do.
    first.fluidX += pushX + dragX * second.viscosity;
    first.fluidY += pushY + dragY * second.viscosity;
    second.fluidX -= pushX + dragX * first.viscosity;
    second.fluidY -= pushY + dragY * first.viscosity;
}

} // namespace duzeva::zentile
