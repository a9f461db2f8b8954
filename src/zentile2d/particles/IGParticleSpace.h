#pragma once

#include "runtime/Object.h"
#include "zentile2d/geom/GPoint.h"

namespace duzeva::zentile {

/// Where a set of emitters stands: the position and scale that their own positions are relative to. A particle system
/// is one.
class IGParticleSpace : public virtual Object {
public:
    virtual GPoint spacePosition() const = 0;
    virtual GPoint spaceScale() const = 0;
};

} // namespace duzeva::zentile
