#pragma once

#include "zentile2d/components/renderable/IGInteractive.h"
#include "zentile2d/geom/GRectangle.h"

#include <optional>

namespace duzeva::zentile {

class GCamera;
class GTexturedQuad;

/// A component that draws.
class IGRenderable : public IGInteractive {
public:
    /// Draws in the node's world colour. With `useMatrix` the engine's render matrix holds the node's whole world
    /// transform; without it, the node's world position, scale and rotation do.
    virtual void render(GCamera* camera, bool useMatrix) = 0;

    /// Whether what `render` draws follows from the node's state and the component's own fields alone, so that a
    /// still subtree's draws can be kept from frame to frame (see `GKeptDraws`). Anything else is walked every frame.
    virtual bool keepsItsDraws() const { return false; }

    /// This renderable as a textured quad, where its `render` draws just what `GTexturedQuad::render` does, so that a
    /// node without children can draw it without the walk that a subtree needs; null for any other renderable, and
    /// for a class that may be derived from, whose `render` an override may replace.
    virtual GTexturedQuad* plainQuad() { return nullptr; }

    /// The bounds in the node's local space. A component without any counts as empty.
    virtual std::optional<GRectangle> getBounds() = 0;

    /// Whether a point in the node's local space hits the component.
    virtual bool hitTest(double x, double y) = 0;
};

} // namespace duzeva::zentile
