// A node's transform and colour, and the conversions between spaces.
#include "runtime/Number.h"
#include "zentile2d/Zentile2DScene.h"
#include "zentile2d/components/renderable/IGRenderable.h"
#include "zentile2d/node/GKeptDraws.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/node/GNodeForPostProcess.h"

#include <algorithm>
#include <cmath>

namespace duzeva::zentile {

/// The least rectangle around the points given so far.
struct GNode::Extent {
    // `min` starts at plus this value and `max` at minus it, so that the first point within the
    // range replaces both.
    static constexpr double LIMIT = 10000000;

    void include(const GPoint& point) {
        min = {std::min(min.x, point.x), std::min(min.y, point.y)};
        max = {std::max(max.x, point.x), std::max(max.y, point.y)};
        isEmpty = false;
    }

    GPoint min{LIMIT, LIMIT};
    GPoint max{-LIMIT, -LIMIT};
    bool isEmpty = true;
};

// Sets two flags because two separate steps clear them: `invalidateTransform` once the world
// values are derived, and `matrix` once the local matrix is rebuilt.
void GNode::markTransformDirty() {
    z2d_transformDirty = true;
    z2d_matrixDirty = true;
    noteDrawChange();
}

// The value goes to the world field too. `invalidateTransform` returns early for a node with no
// parent or with its own world space, and the value set here then stays the world value; for other
// nodes it is overwritten from the parent.
void GNode::setX(double value) {
    z2d_worldX = z2d_localX = value;
    markTransformDirty();
}

void GNode::setY(double value) {
    z2d_worldY = z2d_localY = value;
    markTransformDirty();
}

void GNode::setPosition(double newX, double newY) {
    setX(newX);
    setY(newY);
}

void GNode::setScaleX(double value) {
    z2d_worldScaleX = z2d_localScaleX = value;
    markTransformDirty();
    // A changed scale or rotation can change the answer of `updateMatrixUse`, so their setters ask
    // again; the position setters don't.
    updateMatrixUse();
}

void GNode::setScaleY(double value) {
    z2d_worldScaleY = z2d_localScaleY = value;
    markTransformDirty();
    updateMatrixUse();
}

void GNode::setScale(double newScaleX, double newScaleY) {
    setScaleX(newScaleX);
    setScaleY(newScaleY);
}

void GNode::setRotation(double value) {
    z2d_worldRotation = z2d_localRotation = value;
    markTransformDirty();
    updateMatrixUse();
}

// Takes one new number from the shared counter and writes it to this node and each of its
// ancestors, so a change deep in the tree can be seen at the top. The cost grows with the node's
// depth.
void GNode::noteDrawChange() {
    const std::uint64_t stamp = ++GKeptDraws::changeCount;
    for (GNode* node = this; node; node = node->z2d_parent) {
        node->_kept.drawsChangedAt = stamp;
    }
}

// `_needsMatrix` remembers what this node last added to the counts. Only a flip of the answer
// changes them, so repeated calls with the same outcome add nothing. A node without children adds
// none.
void GNode::updateMatrixUse() {
    const bool needsMatrix = childCount() > 0 && hasUniformRotation();
    if (std::exchange(_needsMatrix, needsMatrix) != needsMatrix) {
        addMatrixUse(needsMatrix ? 1 : -1);
    }
}

// Adds the difference here and on every ancestor. A node that starts to need a matrix two levels
// below the root thus raises three counters by one, its own included.
void GNode::addMatrixUse(int difference) {
    for (GNode* node = this; node && difference != 0; node = node->z2d_parent) {
        node->z2d_localUseMatrix += difference;
    }
}

void GNode::setRed(double value) {
    z2d_worldRed = z2d_localRed = value;
    z2d_colorDirty = true;
    noteDrawChange();
}

void GNode::setGreen(double value) {
    z2d_worldGreen = z2d_localGreen = value;
    z2d_colorDirty = true;
    noteDrawChange();
}

void GNode::setBlue(double value) {
    z2d_worldBlue = z2d_localBlue = value;
    z2d_colorDirty = true;
    noteDrawChange();
}

void GNode::setAlpha(double value) {
    z2d_worldAlpha = z2d_localAlpha = value;
    z2d_colorDirty = true;
    noteDrawChange();
}

// Packs the local channels, so a parent's tint has no part in it, and alpha is left out. Red 1,
// green 0 and blue 1 give 0xFF00FF.
int GNode::color() const {
    const auto level = [](double channel) { return static_cast<unsigned>(toInt(channel * 255)); };
    return static_cast<int>((level(z2d_localRed) << 16) + (level(z2d_localGreen) << 8) + level(z2d_localBlue));
}

// Takes the low 24 bits and leaves alpha alone: 0xFF8000 sets red to 1, green to 128 / 255, about
// 0.502, and blue to 0.
void GNode::setColor(int value) {
    setRed(((value >> 16) & 0xFF) / 255.0);
    setGreen(((value >> 8) & 0xFF) / 255.0);
    setBlue((value & 0xFF) / 255.0);
}

// Reads the parent's world values as they stand, so the parent must be brought up to date before
// its children. On an early return the world values and the dirty flag stay as they were.
void GNode::invalidateTransform(bool parentUpdated) {
    const GNode* above = z2d_parent;
    if (!parentUpdated || _useWorldSpace || !above) {
        return;
    }
    GPoint offset{z2d_localX, z2d_localY};
    if (above->z2d_worldRotation != 0) {
        const double cosine = std::cos(above->z2d_worldRotation);
        const double sine = std::sin(above->z2d_worldRotation);
        offset = {cosine * z2d_localX - sine * z2d_localY, sine * z2d_localX + cosine * z2d_localY};
    }
    // The offset is turned first and scaled after. With a parent at (100, 50), scale 2 and a
    // quarter turn, a child at (10, 0) has the offset (0, 10) and lands at (100, 70).
    z2d_worldX = above->z2d_worldX + above->z2d_worldScaleX * offset.x;
    z2d_worldY = above->z2d_worldY + above->z2d_worldScaleY * offset.y;
    z2d_worldScaleX = z2d_localScaleX * above->z2d_worldScaleX;
    z2d_worldScaleY = z2d_localScaleY * above->z2d_worldScaleY;
    z2d_worldRotation = z2d_localRotation + above->z2d_worldRotation;
    z2d_transformDirty = false;
}

// Channels multiply down the tree: alpha 0.5 under a parent of 0.5 gives 0.25. The parent's colour
// must be current, as for the transform.
void GNode::invalidateColor(bool parentUpdated) {
    const GNode* above = z2d_parent;
    if (!parentUpdated || _useWorldColor || !above) {
        return;
    }
    z2d_worldRed = z2d_localRed * above->z2d_worldRed;
    z2d_worldGreen = z2d_localGreen * above->z2d_worldGreen;
    z2d_worldBlue = z2d_localBlue * above->z2d_worldBlue;
    z2d_worldAlpha = z2d_localAlpha * above->z2d_worldAlpha;
    z2d_colorDirty = false;
}

// Rebuilt at the first call after a change and kept until the next one. It scales along the node's
// own axes, then turns, then moves. The reference is to the node's own cache, so a later change
// and call alter what it shows.
const GMatrix& GNode::matrix() const {
    if (std::exchange(z2d_matrixDirty, false)) {
        const bool isRotated = z2d_localRotation != 0;
        const double cosine = isRotated ? std::cos(z2d_localRotation) : 1;
        const double sine = isRotated ? std::sin(z2d_localRotation) : 0;
        z2d_matrix.setTo(cosine * z2d_localScaleX, sine * z2d_localScaleX, -sine * z2d_localScaleY,
                         cosine * z2d_localScaleY, z2d_localX, z2d_localY);
    }
    return z2d_matrix;
}

// Joins the local matrices from this node up to the ancestor, whose own matrix is left out. The
// ancestor must lie on the parent chain or be the node itself; null takes in the whole chain, root
// included.
GMatrix GNode::matrixInto(const GNode* ancestor) const {
    GMatrix result;
    for (const GNode* node = this; node != ancestor; node = node->z2d_parent) {
        result.concat(node->matrix());
    }
    return result;
}

GMatrix GNode::getTransformationMatrix(GNode* targetSpace) {
    if (targetSpace == z2d_parent) {
        return matrix();
    }
    // Without a common parent there is no path between the two spaces, and the caller gets a
    // default matrix.
    const GNode* common = getCommonParent(targetSpace);
    if (!common) {
        return {};
    }
    GMatrix result = matrixInto(common);
    if (common != targetSpace) {
        // The first part leads up to the common parent. The target's own path leads up there as
        // well, so its inverse leads back down into the target.
        result.concat(targetSpace->matrixInto(common).invert());
    }
    return result;
}

GPoint GNode::localToWorld(const GPoint& local) {
    return getTransformationMatrix(sceneRoot()).transformPoint(local);
}

GPoint GNode::worldToLocal(const GPoint& world) {
    return getTransformationMatrix(sceneRoot()).invert().transformPoint(world);
}

// A null target means the space of the scene root. `bounds` is only the fallback, returned when
// nothing in the subtree has an area.
GRectangle GNode::getBounds(GNode* targetSpace, const GRectangle& bounds) {
    Extent extent;
    collectBounds(targetSpace ? targetSpace : sceneRoot().get(), extent);
    if (extent.isEmpty) {
        return bounds;
    }
    return {extent.min.x, extent.min.y, extent.max.x - extent.min.x, extent.max.y - extent.min.y};
}

GRectangle boundsOnStage(GNode& node) {
    return node.getBounds();
}

void GNode::collectBounds(GNode* targetSpace, Extent& extent) {
    IGRenderable* renderable = activeRenderable();
    const GRectangle own = renderable ? renderable->getBounds().value_or(GRectangle()) : GRectangle();
    if (own.width != 0 && own.height != 0) {
        const GMatrix transform = getTransformationMatrix(targetSpace);
        // All four corners are needed, since a turned rectangle can reach furthest at any of them:
        // a square of side 10 turned by 45 degrees spans about 14.1.
        for (const double cornerX : {own.left(), own.right()}) {
            extent.include(transform.transformPoint({cornerX, own.top()}));
            extent.include(transform.transformPoint({cornerX, own.bottom()}));
        }
    }
    // Children count even when this node draws nothing itself. Each works out its own matrix to
    // the target, so nothing is handed down but the extent.
    for (GChildList::Walk walk(_children); GNode* child = walk.next();) {
        child->collectBounds(targetSpace, extent);
    }
}

} // namespace duzeva::zentile
