/*
 * Gathers the particles that move together in a fluid step and turns the forces on them into
 * motion. Members are added one by one while their positions are summed, and applying the forces
 * then turns the sums into a centre. A loose group speeds up each member by itself, whereas a
 * rigid one averages the forces and moves as one body.
 */
#include "zentile2d/particles/GParticleGroup.h"

#include "zentile2d/geom/GPoint.h"
#include "zentile2d/particles/GParticle.h"

#include <cmath>

namespace duzeva::zentile {
namespace {

constexpr double TORQUE_PER_RADIAN = -1000;

int nextId = 0;

GPoint accelerationOf(const GParticle& particle) {
    // The constant part keeps the divisor above zero: density 0 gives 0.1, and density 1 gives 1.
    const double mass = particle.density * 0.9 + 0.1;
    return {particle.fluidX / mass, particle.fluidY / mass};
}

} // namespace

GParticleGroup::GParticleGroup() : id(nextId++) {}

void GParticleGroup::z2d_add(GParticle* particle) {
    if (particles.empty()) {
        // After a step these hold the centre rather than a sum, so the first new member must start
        // them again from zero.
        massX = massY = 0;
    }
    particles.emplace_back(particle);
    massX += particle->x;
    massY += particle->y;
}

void GParticleGroup::z2d_applyForces() {
    if (particles.empty()) {
        return;
    }
    // Replaces the sums by their mean, so this may run only once for each filling of the group.
    massX /= static_cast<double>(particles.size());
    massY /= static_cast<double>(particles.size());
    if (rigid) {
        accelerateBody();
        moveBody();
    } else {
        accelerateMembers();
    }
}

void GParticleGroup::accelerateMembers() {
    for (const auto& particle : particles) {
        if (particle->density > 0 && !particle->fixed) {
            const GPoint acceleration = accelerationOf(*particle);
            particle->velocityX += acceleration.x;
            particle->velocityY += acceleration.y;
        }
    }
}

void GParticleGroup::accelerateBody() {
    double torqueSum = 0;
    GPoint accelerationSum;
    for (const auto& particle : particles) {
        const GPoint acceleration = accelerationOf(*particle);
        if (rigidAllowRotation) {
            // This is the usual turning moment with its sign reversed; the negative divisor in
            // `moveBody` turns it back. A member 10 to the right of the centre with acceleration
            // (0, 2) gives -20, which alone makes an angle of 0.02.
            torqueSum += acceleration.y * (massX - particle->x) - acceleration.x * (massY - particle->y);
        }
        if (rigidAllowTranslation) {
            accelerationSum.x += acceleration.x;
            accelerationSum.y += acceleration.y;
        }
    }
    const auto count = static_cast<double>(particles.size());
    // Torque and velocity build up from step to step. The count includes fixed members, whose
    // forces act on the body too.
    torque += torqueSum / count;
    vx += accelerationSum.x / count;
    vy += accelerationSum.y / count;
}

void GParticleGroup::moveBody() {
    const double angle = torque / TORQUE_PER_RADIAN;
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    for (const auto& particle : particles) {
        if (particle->fixed) {
            continue;
        }
        // Rotation changes the positions at once, whereas translation is only handed on as a
        // velocity that all free members share.
        if (rigidAllowRotation) {
            const double dx = particle->x - massX;
            const double dy = particle->y - massY;
            particle->x = massX + cosine * dx - sine * dy;
            particle->y = massY + sine * dx + cosine * dy;
        }
        if (rigidAllowTranslation) {
            particle->velocityX = vx;
            particle->velocityY = vy;
        }
    }
}

} // namespace duzeva::zentile
