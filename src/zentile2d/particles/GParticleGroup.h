#pragma once

#include "runtime/Object.h"

#include <vector>

namespace duzeva::zentile {

class GParticle;

/// Fluid particles that don't push each other, and that may move as one rigid body. A particle joins through its
/// `group`.
class GParticleGroup : public virtual Object {
public:
    GParticleGroup();

    void z2d_add(GParticle* particle);
    /// Turns the forces that the members have gathered into motion. A group without members stays as it is.
    void z2d_applyForces();

    /// The members, while the fluid pass runs.
    std::vector<Ref<GParticle>> particles;
    /// The centre of mass, once the forces have been applied.
    double massX = 0;
    double massY = 0;
    /// The motion of a rigid group, which carries over from step to step.
    double vx = 0;
    double vy = 0;
    double torque = 0;
    bool rigid = false;
    bool rigidAllowTranslation = true;
    bool rigidAllowRotation = true;
    const int id;

private:
    void accelerateMembers();
    void accelerateBody();
    void moveBody();
};

} // namespace duzeva::zentile
