#pragma once

#include "runtime/Object.h"
#include "zentile2d/geom/GPoint.h"

namespace duzeva::game {

/// What the resend control asks of the station view.
class IResendViewDelegate : public virtual Object {
public:
    /// Where the buttons go, in the train plane's units; (0, 0) without a train plane.
    virtual zentile::GPoint getMostRightTrainPosition() const = 0;
    /// Whether the station is enabled, and so takes input.
    virtual bool isStationDraggable() const = 0;
};

} // namespace duzeva::game
