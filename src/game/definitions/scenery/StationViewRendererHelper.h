#pragma once

#include "zentile2d/geom/GPoint.h"

namespace duzeva::zentile {
class GNode;
}

/// Places the sprites of a plane, which are known by their index among the children of its node. A position is that of
/// the sprite's centre.
namespace duzeva::game::StationViewRendererHelper {

/// The sprite keeps the size and the rotation that it was made with.
void setPosition(zentile::GNode* node, int childIndex, double x, double y);
void shiftPosition(zentile::GNode* node, int childIndex, double shiftX, double shiftY);
zentile::GPoint getChildPosition(zentile::GNode* node, int childIndex);
/// The size as drawn.
zentile::GPoint getChildSize(zentile::GNode* node, int childIndex);

} // namespace duzeva::game::StationViewRendererHelper
