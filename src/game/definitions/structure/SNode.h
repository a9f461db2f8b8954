#pragma once

#include "runtime/Object.h"
#include "zentile2d/geom/GPoint.h"

#include <vector>

namespace duzeva::game {

/// A node as a structure file describes it. Each key is an index into a table of the `StructureData`.
struct SNodeRecord {
    static constexpr int NONE = -1;

    /// Empty when it has none.
    std::string name;
    double x = 0;
    double y = 0;
    /// In degrees.
    double rotation = 0;
    double scaleX = 1;
    double scaleY = 1;
    bool visible = true;
    double alpha = 1;
    int animationKey = NONE;
    int renderDataKey = NONE;
    /// The prototype whose nodes become this one's children.
    int prototypeKey = NONE;
    /// In a prototype, 0 is the node that it is instantiated on and k its own k-th record. In a `Structure`, the
    /// parent's index in `nodes`.
    int parentIndex = NONE;
};

/// A node of one `Structure`. The world values are those of the structure's last `update`.
class SNode final : public virtual Object, public SNodeRecord {
public:
    explicit SNode(SNodeRecord record = {}) : SNodeRecord(std::move(record)) {}

    void addChild(SNode* child);
    int numChildren() const { return static_cast<int>(_children.size()); }
    /// Throws for an index that no child has.
    const Ref<SNode>& getChildAt(int index) const;

    /// The parent's world values must be current.
    void updateWorldTransform(bool ignoreChildren);
    void updateWorldTransformChildren();

    double worldX() const { return _world.x; }
    double worldY() const { return _world.y; }
    double worldRotationXRad() const;
    double worldScaleX() const;
    double worldScaleY() const;
    bool worldVisible() const { return _world.visible && _world.alpha > 0; }
    double worldAlpha() const { return _world.alpha; }
    /// A point of this node in the space of the whole structure.
    zentile::GPoint localToWorld(double localX, double localY) const;

private:
    /// Maps (X, Y) to (x + a X + b Y, y + c X + d Y).
    struct World {
        double a = 0;
        double b = 0;
        double c = 0;
        double d = 0;
        double x = 0;
        double y = 0;
        double signX = 0;
        double signY = 0;
        bool visible = false;
        double alpha = 0;
    };

    World _world;
    Weak<SNode> _parent;
    std::vector<Ref<SNode>> _children;
};

} // namespace duzeva::game
