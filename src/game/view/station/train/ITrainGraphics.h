#pragma once

#include "runtime/Object.h"
#include "zentile2d/geom/GPoint.h"

namespace duzeva::zentile {
class GNode;
}

namespace duzeva::game {

/// A train drawn on a station's rail. Its plane steps it once a frame, and ends it when the train leaves.
class ITrainGraphics : public virtual Object {
public:
    /// Follows the model for a frame of `deltaTime` milliseconds, and hides what lies beyond the camera's edges.
    virtual void update(double deltaTime, double cameraEdgeLeft, double cameraEdgeRight) = 0;
    virtual void dispose() = 0;
    /// The point above a part in the node's space: -1 for the locomotive, else a wagon. Convert it at once: the next
    /// call reuses it.
    virtual const zentile::GPoint& getTooltipPos(int wagonIndex) = 0;
    virtual Ref<zentile::GNode> getNode() const = 0;
    virtual void showGameHintsArrow(int wagonIndex = -1) = 0;
};

} // namespace duzeva::game
