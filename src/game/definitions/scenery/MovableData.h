#pragma once

#include <vector>

namespace duzeva::zentile {
class GNode;
}

namespace duzeva::game {

/// One sprite of a group that moves as a whole. The position is that of its centre, from the group's origin.
struct RenderData {
    int childIndex = 0;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

/// Scenery that drifts across its plane and wraps around: one sprite, such as a cloud, or a group, such as a ship.
struct MovableData {
    /// Moves a single sprite, which wraps once it is wholly outside `wrapWidth`.
    void updateCloud(zentile::GNode* node, double time);
    /// Moves a group, which jumps by `wrap` when it has left.
    void updateShipPosition(zentile::GNode* node, double time, double wrap);

    /// The centre of a single sprite, or the origin of a group.
    double x = 0;
    double y = 0;
    int wrapWidth = 0;
    /// A positive speed moves left.
    double speed = 0;
    /// For the plane's own use.
    double change = 0;
    double width = 0;
    double height = 0;
    int childIndex = 0;
    /// In radians.
    double rotation = 0;
    std::vector<RenderData> parts;
};

} // namespace duzeva::game
