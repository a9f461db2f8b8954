/*
 * Turns a picture's rectangle into four corners, then carries each through a node's world
 * transform and after that the caller's matrix, so `offset` and the node's world values must both
 * be current.
 */
#include "game/definitions/structure/SSymbol.h"

#include "game/definitions/structure/SNode.h"

namespace duzeva::game {

void SSymbol::updateOffset() {
    const double right = offsetX + width;
    const double bottom = offsetY + height;
    offset = {{{offsetX, offsetY}, {right, offsetY}, {offsetX, bottom}, {right, bottom}}};
}

void SSymbol::computeWorldVertices2(const zentile::GMatrix& matrix, const SNode& node, Vertices& out) const {
    for (std::size_t corner = 0; corner < offset.size(); ++corner) {
        out[corner] = matrix.transformPoint(node.localToWorld(offset[corner].x, offset[corner].y));
    }
}

} // namespace duzeva::game
