#pragma once

#include "zentile2d/geom/GRectangle.h"

namespace duzeva::zentile {

class GCamera;
class GNode;

// What a post-process asks of the node that it draws into its own textures. These are defined with `GNode`, so that
// a post-process knows nodes no further, while a node knows its post-process whole.

/// The node's bounds in the space of the scene's root, as `GNode::getBounds` gives them.
GRectangle boundsOnStage(GNode& node);
/// Draws the node and its subtree through `camera`, its transform and colour worked out afresh.
void renderAfresh(GNode& node, GCamera* camera);

} // namespace duzeva::zentile
