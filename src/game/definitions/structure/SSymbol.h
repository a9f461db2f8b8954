#pragma once

#include "runtime/Object.h"
#include "zentile2d/geom/GMatrix.h"

#include <array>

namespace duzeva::zentile {
class GTexture;
}

namespace duzeva::game {

class SNode;

/// The corners of a picture: top left, top right, bottom left, bottom right.
using Vertices = std::array<zentile::GPoint, 4>;

/// A picture of a structure: a rectangle in the space of each node that shows it.
struct SSymbol {
    /// Sets `offset` from the rectangle.
    void updateOffset();
    /// The corners as `node` shows them, transformed by `matrix`.
    void computeWorldVertices2(const zentile::GMatrix& matrix, const SNode& node, Vertices& out) const;

    /// The picture's index in the region table.
    int bitmapKey = 0;
    double offsetX = 0;
    double offsetY = 0;
    double width = 0;
    double height = 0;
    Vertices offset{};
    /// Filled by whoever draws the structure.
    Ref<zentile::GTexture> renderObject;
};

} // namespace duzeva::game
